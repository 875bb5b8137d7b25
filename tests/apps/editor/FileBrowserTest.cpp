/*
 * Tests FileBrowser's filter matching, its folder listing and typed-path confirmation, and its
 * mouse and Enter handling. A filter list is split from a comma-separated string. A name passes
 * when it ends in "." plus one of the filters with something before that dot, and an empty list
 * passes every name. Confirm on a typed path does one of three things: it shows a folder, or logs
 * a missing file, with both returning Pending; or it returns Chosen for an existing matching file,
 * with the path normalised. In the GuiDriver test, one click only selects an entry, while a second
 * click or Enter opens a folder or chooses a file.
 */
#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/FileBrowser.h"
#include "apps/editor/GuiDriver.h"

namespace {

using FileBrowserTest = EditorTest;

TEST(FileBrowserFilterTest, FilesPassByTheirEnding) {
    const std::vector<std::string> filters = FileBrowser::SplitFilterList("world.AutoSave,world");
    ASSERT_EQ(filters.size(), 2u);
    struct Case {
        const char* name;
        bool passes;
    };
    // "Keep.world" passes through the "world" filter. A bare "world" or ".world" has nothing
    // before the dot and fails. "Keep.worlds" fails because "worlds" is not the ending.
    for (const Case& entry : {Case{"Keep.world_Mon.world.AutoSave", true}, Case{"Keep.world", true},
                              Case{"world", false}, Case{".world", false},
                              Case{"Keep.worlds", false}, Case{"notes.txt", false}}) {
        EXPECT_EQ(FileBrowser::PassesFilter(entry.name, filters), entry.passes) << entry.name;
    }
    EXPECT_TRUE(FileBrowser::PassesFilter("anything", {}));
}

TEST_F(FileBrowserTest, BrowsesFoldersAndChoosesOnlyExistingFiles) {
    std::filesystem::create_directories("assets/Worlds/Old");
    WriteText("assets/Worlds/Keep.world_Mon.world.AutoSave", "{}");
    WriteText("assets/Worlds/Keep.world", "{}");

    FileBrowser browser;
    // Opens at "assets" with the "world.AutoSave" filter. The root holds only the Worlds folder,
    // so no files are listed.
    browser.Open("world.AutoSave", "assets");
    EXPECT_TRUE(browser.IsOpen());
    EXPECT_EQ(browser.GetFolders(), std::vector<std::string>{"Worlds"});
    EXPECT_TRUE(browser.GetFiles().empty());
    // Drawing alone, with no input, never finishes the browser.
    for (int frame = 0; frame < 2; ++frame) {
        HeadlessGui::DrawFrame(
            [&browser] { EXPECT_EQ(browser.Draw(), FileBrowser::Result::Pending); });
    }

    browser.SetTypedPath("assets/Worlds");
    // A typed folder path moves the browser into that folder and returns Pending.
    EXPECT_EQ(browser.Confirm(), FileBrowser::Result::Pending);
    EXPECT_EQ(browser.GetFolders(), std::vector<std::string>{"Old"});
    // "Keep.world" does not end in ".world.AutoSave", so it is not listed.
    EXPECT_EQ(browser.GetFiles(), std::vector<std::string>{"Keep.world_Mon.world.AutoSave"});

    browser.SetTypedPath("assets/Worlds/Missing.world.AutoSave");
    EXPECT_EQ(browser.Confirm(), FileBrowser::Result::Pending);
    EXPECT_TRUE(Contains(TakeLogText(), "no file that can be opened"));

    browser.SetTypedPath("assets/Worlds/../Worlds/Keep.world_Mon.world.AutoSave");
    // The ".." is resolved away, so the chosen path is the plain file path.
    EXPECT_EQ(browser.Confirm(), FileBrowser::Result::Chosen);
    EXPECT_EQ(browser.GetChosenPath(), "assets/Worlds/Keep.world_Mon.world.AutoSave");

    browser.ShowFolder("no such folder");
    // A folder that cannot be listed leaves the file list empty and writes a log message.
    EXPECT_TRUE(browser.GetFiles().empty());
    EXPECT_TRUE(Contains(TakeLogText(), "Cannot list the folder"));
}

// The id of an entry of the browser's list, drawn in its child window under the entry's path.
ImGuiID EntryId(const std::string& label, const std::string& path) {
    // Finds the browser's child window whose name contains "##Entries". It then computes the id
    // the label gets there under an id scope of the entry's path. If no such window exists it
    // returns 0.
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (std::string(window->Name).find("##Entries") == std::string::npos) continue;
        return ImHashStr(label.c_str(), 0, GuiDriver::Scoped(window->ID, path));
    }
    return 0;
}

TEST_F(FileBrowserTest, FoldersOpenOnDoubleClickOrEnterAndAClickOnlySelects) {
    std::filesystem::create_directories("assets/Worlds/Old");
    WriteText("assets/Worlds/Keep.world_Mon.world.AutoSave", "{}");
    FileBrowser browser;
    FileBrowser::Result result = FileBrowser::Result::Pending;
    // Each frame draws the browser and keeps the last result that is not Pending, so a result
    // returned in a single frame is not lost.
    const GuiDriver driver([&] {
        const FileBrowser::Result drawn = browser.Draw();
        if (drawn != FileBrowser::Result::Pending) result = drawn;
    });
    browser.Open("world.AutoSave", "assets");
    // One frame first, so the browser's popup and its entries window exist before EntryId searches
    // for them.
    driver.Frame();
    const auto click = [&driver](bool down) {
        ImGui::GetIO().MouseDown[0] = down;
        driver.Frame();
    };

    ASSERT_TRUE(driver.Click(EntryId("[Worlds]", "assets/Worlds"), GuiDriver::TopPopup()));
    // The first click only selects the folder, so the shown folder stays "assets".
    EXPECT_EQ(browser.GetFolder(), "assets");
    // A press frame and a release frame make the second click of a double click.
    for (const bool down : {true, false}) click(down);
    EXPECT_EQ(browser.GetFolder(), "assets/Worlds") << "the second click of a double click";
    EXPECT_EQ(browser.GetFolders(), std::vector<std::string>{"Old"});

    ASSERT_TRUE(driver.Click(EntryId("[Old]", "assets/Worlds/Old"), GuiDriver::TopPopup()));
    EXPECT_EQ(browser.GetFolder(), "assets/Worlds");
    // Enter opens the selected folder.
    driver.PressEnter();
    EXPECT_EQ(browser.GetFolder(), "assets/Worlds/Old");

    browser.ShowFolder("assets/Worlds");
    const std::string file = "assets/Worlds/Keep.world_Mon.world.AutoSave";
    ASSERT_TRUE(
        driver.Click(EntryId("Keep.world_Mon.world.AutoSave", file), GuiDriver::TopPopup()));
    // A single click on a file only selects it. The double click that follows chooses it.
    EXPECT_EQ(result, FileBrowser::Result::Pending);
    for (const bool down : {true, false}) click(down);
    EXPECT_EQ(result, FileBrowser::Result::Chosen);
    EXPECT_EQ(browser.GetChosenPath(), file);
}

}  // namespace
