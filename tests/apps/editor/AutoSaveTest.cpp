#include "apps/editor/AutoSave.h"
#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/WorldDocument.h"
#include "engine/graphics/Window.h"

namespace {

using AutoSaveTest = EditorTest;

std::time_t LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(AutoSaveTest, NameStampsTheLocalTimeBesideTheWorldFile) {
    const std::time_t monday = LocalTime(2024, 6, 3, 10, 7);
    EXPECT_EQ(Editor::AutoSaveFileName("assets/Worlds/Keep.world", monday),
              "assets/Worlds/Keep.world_Mon_Jun_03_2024_10_07.world.AutoSave");
    EXPECT_EQ(Editor::AutoSaveFileName("", LocalTime(2025, 12, 21, 23, 59)),
              "Editor/AutoSaves/untitled_Sun_Dec_21_2025_23_59.world.AutoSave");
}

TEST_F(AutoSaveTest, DueEditWritesBesideTheFileAndLeavesTheDocumentAlone) {
    AddEntity("Keeper", {1, 2, 3});
    ASSERT_TRUE(Editor::SaveAs("assets/Worlds/Keep.world"));
    // Not due: five minutes of GUI time have not passed since start-up.
    Editor::MarkDirty();
    EXPECT_EQ(FilesIn("assets/Worlds"), std::vector<std::string>{"Keep.world"});
    ASSERT_TRUE(Editor::Save());

    const std::string saved = ReadText("assets/Worlds/Keep.world");
    AddEntity("Edit", {0, 0, 0});
    Editor::lastAutoSaveTime = -Editor::autoSaveInterval - 1.0;
    Editor::MarkDirty();
    const std::vector<std::string> files = FilesIn("assets/Worlds");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].rfind("Keep.world_", 0), 0u);
    EXPECT_NE(files[1].find(".world.AutoSave"), std::string::npos);
    EXPECT_EQ(ReadText("assets/Worlds/Keep.world"), saved);
    EXPECT_EQ(Editor::currentWorldPath, "assets/Worlds/Keep.world");
    EXPECT_TRUE(Editor::dirty);
    EXPECT_EQ(Window::GetTitle(), "VonnEditor - Editor*");
    EXPECT_GE(Editor::lastAutoSaveTime, 0.0);
}

TEST_F(AutoSaveTest, UnsavedWorldGoesToTheAutoSaveFolderAndPlayModeNeverAutoSaves) {
    Editor::lastAutoSaveTime = -Editor::autoSaveInterval - 1.0;
    Editor::playMode = true;
    Editor::MarkDirty();
    EXPECT_FALSE(std::filesystem::exists("Editor/AutoSaves"));
    EXPECT_LT(Editor::lastAutoSaveTime, 0.0);

    Editor::playMode = false;
    Editor::MarkDirty();
    const std::vector<std::string> files = FilesIn("Editor/AutoSaves");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("untitled_", 0), 0u);
}

TEST_F(AutoSaveTest, FolderThatCannotBeMadeIsLoggedAndTheEditorGoesOn) {
    WriteText("Editor/AutoSaves", "a file in the folder's place");
    EXPECT_FALSE(Editor::WriteAutoSave("", std::time(nullptr)));
    EXPECT_TRUE(Contains(TakeLogText(), "Cannot create the folder \"Editor/AutoSaves/\""));
}

}  // namespace
