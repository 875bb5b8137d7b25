/*
 * Tests the editor's autosave: the file name stamped from local time, when a frame writes one,
 * where an untitled world's autosave goes, how an autosave maps back to its world and is
 * recovered, and the path taken when the folder cannot be made. Instead of waiting, the tests set
 * Editor::lastAutoSaveTime back past the interval. Each check reads the files that appear in the
 * world folder or the autosave folder, or the world text they hold.
 */
#include <imgui.h>

#include "apps/editor/AutoSave.h"
#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/GuiDriver.h"
#include "apps/editor/WindowRegistry.h"
#include "apps/editor/WorldDocument.h"
#include "engine/graphics/Window.h"

namespace {

using AutoSaveTest = EditorTest;

// tm_year counts from 1900 and tm_mon from 0. tm_isdst of -1 lets mktime work out from the local
// zone whether summer time applies, so the hour comes back as given.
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

// Names only, sorted: Keep.world sorts before its longer Keep.world_... autosave, so files[1] is
// the autosave.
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
    // The stamp is the world path, then day, month, day of month, year, hour and minute joined by
    // underscores, then ".world.AutoSave". An empty path goes to Editor/AutoSaves as "untitled".
    EXPECT_EQ(Editor::AutoSaveFileName("assets/Worlds/Keep.world", monday),
              "assets/Worlds/Keep.world_Mon_Jun_03_2024_10_07.world.AutoSave");
    EXPECT_EQ(Editor::AutoSaveFileName("", LocalTime(2025, 12, 21, 23, 59)),
              "Editor/AutoSaves/untitled_Sun_Dec_21_2025_23_59.world.AutoSave");
}

// Makes the next autosave due: the previous one lies more than the interval back.
void MakeAutoSaveDue() {
    // ImGui::GetTime counts from the context's start. Going back by the interval plus one second
    // makes the elapsed time exceed the interval whatever the clock reads.
    Editor::lastAutoSaveTime = ImGui::GetTime() - Editor::autoSaveInterval - 1.0;
}

TEST_F(AutoSaveTest, DueAutoSaveWritesTheWorldAsItIsAtTheEndOfTheFrame) {
    const Entity keeper = AddEntity("A", {1, 2, 3});
    ASSERT_TRUE(Editor::SaveAs("assets/Worlds/Keep.world"));
    const std::string saved = ReadText("assets/Worlds/Keep.world");
    // Not due: five minutes of GUI time have not passed since start-up.
    EditorWorld().SetEntityName(keeper, "B");
    // The world now has an unsaved edit, but the last autosave is still recent, so this frame must
    // write nothing.
    Editor::MarkDirty();
    Frame();
    EXPECT_EQ(FilesIn("assets/Worlds"), std::vector<std::string>{"Keep.world"});

    // Due while the designer is idle: the frame writes it, holding the last edit.
    MakeAutoSaveDue();
    Frame();
    std::vector<std::string> files = FilesIn("assets/Worlds");
    ASSERT_EQ(files.size(), 2u);
    // An rfind at position 0 is a prefix test.
    EXPECT_EQ(files[1].rfind("Keep.world_", 0), 0u);
    EXPECT_NE(files[1].find(".world.AutoSave"), std::string::npos);
    const std::string autoSave = ReadText("assets/Worlds/" + files[1]);
    EXPECT_TRUE(Contains(autoSave, "\"B\""));
    EXPECT_FALSE(Contains(autoSave, "\"A\""));
    // The autosave leaves the world file, its path, the dirty flag and the starred title as they
    // were; only the timer moves on.
    EXPECT_EQ(ReadText("assets/Worlds/Keep.world"), saved);
    EXPECT_EQ(Editor::currentWorldPath, "assets/Worlds/Keep.world");
    EXPECT_TRUE(Editor::dirty);
    EXPECT_EQ(Window::GetTitle(), "VonnEditor - Editor*");
    EXPECT_GE(Editor::lastAutoSaveTime, 0.0);

    // Renamed twice within a frame that falls due: the autosave holds the last name.
    std::filesystem::remove("assets/Worlds/" + files[1]);
    // The earlier autosave was removed, so a second file can only come from a new write.
    EditorWorld().SetEntityName(keeper, "C");
    Editor::MarkDirty();
    EditorWorld().SetEntityName(keeper, "D");
    Editor::MarkDirty();
    MakeAutoSaveDue();
    Frame();
    files = FilesIn("assets/Worlds");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(Contains(ReadText("assets/Worlds/" + files[1]), "\"D\""));

    // Nothing new since the last autosave, or nothing unsaved: nothing is written.
    std::filesystem::remove("assets/Worlds/" + files[1]);
    // Due again with no edit since the autosave: no file may appear.
    MakeAutoSaveDue();
    Frame();
    EXPECT_EQ(FilesIn("assets/Worlds").size(), 1u);
    EditorWorld().SetEntityName(keeper, "E");
    Editor::MarkDirty();
    // After a save the world is no longer dirty, so a due frame writes nothing.
    ASSERT_TRUE(Editor::Save());
    MakeAutoSaveDue();
    Frame();
    EXPECT_EQ(FilesIn("assets/Worlds").size(), 1u);
}

// An autosave that falls due in a frame holds what the windows changed in that frame: here the
// entity list's "Create New Entity", which acts as the mouse button is let go.
TEST_F(AutoSaveTest, AnAutoSaveDueInAFrameHoldsTheEditsTheWindowsMadeInIt) {
    AddEntity("Keeper", {1, 2, 3});
    // An edit that no autosave holds yet.
    Editor::MarkDirty();
    // The earlier MarkDirty is what makes an autosave needed at all; the entity list only adds to
    // it.
    Editor::OpenWindow("EntityViewer");
    GuiDriver driver(Editor::DrawInterface);
    driver.Frame();
    const ImGuiWindow* list = ImGui::FindWindowByName("Entity Info Window");
    ASSERT_TRUE(driver.Locate(GuiDriver::Id("Entity Info Window", {}, "Create New Entity"), list));
    ImGuiIO& io = ImGui::GetIO();
    io.MouseDown[0] = true;
    driver.Frame();
    // Made due only now, so the release frame both creates the entity and autosaves. Two "Entity
    // Name" keys show the save ran after the windows.
    MakeAutoSaveDue();
    io.MouseDown[0] = false;
    driver.Frame();

    ASSERT_EQ(EditorWorld().GetEntityManager().GetEntityList().GetEntities().size(), 2u);
    // The world has no path, so its autosave goes to Editor/AutoSaves.
    const std::vector<std::string> files = FilesIn("Editor/AutoSaves");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(CountOf(ReadText("Editor/AutoSaves/" + files[0]), "\"Entity Name\""), 2);
}

TEST_F(AutoSaveTest, UnsavedWorldGoesToTheAutoSaveFolderAndPlayModeNeverAutoSaves) {
    Editor::MarkDirty();
    MakeAutoSaveDue();
    // In play mode the frame writes nothing; not even the folder is made.
    Editor::playMode = true;
    Frame();
    EXPECT_FALSE(std::filesystem::exists("Editor/AutoSaves"));

    Editor::playMode = false;
    Frame();
    const std::vector<std::string> files = FilesIn("Editor/AutoSaves");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("untitled_", 0), 0u);
}

TEST_F(AutoSaveTest, RecoveredAutoSaveBelongsToTheWorldItWasMadeFrom) {
    struct Case {
        const char* autoSave;
        const char* world;
    };
    // The world path is the autosave's path up to the stamp, even when the world name holds
    // underscores of its own. An untitled autosave, a plain world file, or a name with nothing
    // before the stamp gives "".
    for (const Case& entry :
         {Case{"assets/Worlds/Keep.world_Mon_Jun_03_2024_10_07.world.AutoSave",
               "assets/Worlds/Keep.world"},
          Case{"assets/Worlds/My_World.world_Sun_Dec_21_2025_23_59.world.AutoSave",
               "assets/Worlds/My_World.world"},
          Case{"Editor/AutoSaves/untitled_Mon_Jun_03_2024_10_07.world.AutoSave", ""},
          Case{"assets/Worlds/Keep.world", ""}, Case{"_a_b.world.AutoSave", ""}}) {
        EXPECT_EQ(Editor::WorldPathOfAutoSave(entry.autoSave), entry.world) << entry.autoSave;
    }

    AddEntity("Recovered", {1, 2, 3});
    const std::string autoSave = "assets/Worlds/Keep.world_Mon_Jun_03_2024_10_07.world.AutoSave";
    // Saves the world, which holds Recovered, as an autosave of Keep. The entity is then
    // destroyed, so the recovery can be seen to bring it back.
    WriteWorld("Keep.world_Mon_Jun_03_2024_10_07.world.AutoSave", "Keep");
    // The world file holds other text, so the later Save can be seen to replace it.
    WriteText("assets/Worlds/Keep.world", "the world as last saved");
    EditorWorld().DestroyEntity(EditorWorld().GetEntityByName("Recovered"));
    EditorWorld().Update();
    const std::string autoSaveText = ReadText(autoSave);

    ASSERT_TRUE(Editor::RecoverAutoSave(autoSave));
    EXPECT_TRUE(EditorWorld().GetEntityByName("Recovered").IsValid());
    EXPECT_EQ(Editor::currentWorldPath, "assets/Worlds/Keep.world");
    EXPECT_TRUE(Editor::dirty);
    EXPECT_EQ(Window::GetTitle(), "VonnEditor - Keep*");
    ASSERT_TRUE(Editor::Save());
    EXPECT_TRUE(Contains(ReadText("assets/Worlds/Keep.world"), "Recovered"));
    // The save goes to the world's path; the autosave it came from is left unchanged.
    EXPECT_EQ(ReadText(autoSave), autoSaveText);

    // Recovering an untitled autosave asks for a name at the next save.
    std::filesystem::create_directories("Editor/AutoSaves");
    std::filesystem::copy_file(autoSave,
                               "Editor/AutoSaves/untitled_Mon_Jun_03_2024_10_07.world.AutoSave");
    ASSERT_TRUE(
        Editor::RecoverAutoSave("Editor/AutoSaves/untitled_Mon_Jun_03_2024_10_07.world.AutoSave"));
    // An untitled autosave maps to no path, so Save fails and opens the Save As popup.
    EXPECT_EQ(Editor::currentWorldPath, "");
    EXPECT_FALSE(Editor::Save());
    EXPECT_TRUE(Editor::saveAsPopupOpen);
}

// "Load AutoSave" of the intro popup opens the file browser: cancelled, the intro stays; a chosen
// autosave becomes the unsaved document of its world and the intro closes.
TEST_F(AutoSaveTest, IntroPopupRecoversTheAutoSaveChosenInTheFileBrowser) {
    AddEntity("Recovered", {1, 2, 3});
    const std::string autoSave = "assets/Worlds/Keep.world_Mon_Jun_03_2024_10_07.world.AutoSave";
    WriteWorld("Keep.world_Mon_Jun_03_2024_10_07.world.AutoSave", "Keep");
    EditorWorld().DestroyEntity(EditorWorld().GetEntityByName("Recovered"));
    EditorWorld().Update();

    const GuiDriver driver(Editor::DrawInterface);
    Editor::ShowIntroPopup();
    driver.Frame();
    const auto pressLoadAutoSave = [&driver] {
        const char* const intro = "QS Intro Popup";
        return driver.Click(GuiDriver::Id(intro, {}, "Load AutoSave"),
                            ImGui::FindWindowByName(intro));
    };
    // Hashes the label with the top popup's id as its seed, as ImGui seeds an item's id with its
    // window's id.
    const auto inBrowser = [](const char* label) {
        ImGuiWindow* browser = GuiDriver::TopPopup();
        return ImHashStr(label, 0, browser != nullptr ? browser->ID : 0);
    };

    ASSERT_TRUE(pressLoadAutoSave());
    ASSERT_TRUE(driver.Click(inBrowser("Cancel"), GuiDriver::TopPopup()));
    EXPECT_TRUE(Editor::introPopupOpen);
    EXPECT_FALSE(EditorWorld().GetEntityByName("Recovered").IsValid());

    ASSERT_TRUE(pressLoadAutoSave());
    // Selecting all before typing replaces whatever path the field holds. Enter confirms, and one
    // more frame lets the intro close.
    ASSERT_TRUE(driver.Click(inBrowser("##Path"), GuiDriver::TopPopup()));
    driver.SelectAll();
    driver.Type(autoSave);
    driver.PressEnter();
    driver.Frame();
    EXPECT_FALSE(Editor::introPopupOpen);
    EXPECT_TRUE(EditorWorld().GetEntityByName("Recovered").IsValid());
    EXPECT_EQ(Editor::currentWorldPath, "assets/Worlds/Keep.world");
    EXPECT_TRUE(Editor::dirty);
}

// A plain file where the folder goes makes creating it fail. WriteAutoSave returns false and logs,
// and the test goes on.
TEST_F(AutoSaveTest, FolderThatCannotBeMadeIsLoggedAndTheEditorGoesOn) {
    WriteText("Editor/AutoSaves", "a file in the folder's place");
    EXPECT_FALSE(Editor::WriteAutoSave("", std::time(nullptr)));
    EXPECT_TRUE(Contains(TakeLogText(), "Cannot create the folder \"Editor/AutoSaves/\""));
}

}  // namespace
