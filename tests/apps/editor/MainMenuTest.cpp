#include <filesystem>

#include "apps/editor/Clipboard.h"
#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/EditorWindowBlocks.h"
#include "apps/editor/EditorWindowClasses.h"
#include "apps/editor/GuiDriver.h"
#include "apps/editor/Selection.h"
#include "apps/editor/Shortcuts.h"
#include "apps/editor/WindowRegistry.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Audio.h"

namespace {

// The main menu bar as a designer uses it: a click on a menu of the bar, then a click on an item.
class MainMenuTest : public EditorTest {
protected:
    MainMenuTest() : driver(Editor::DrawInterface) { driver.Frame(); }

    // Clicks the menu's title in the bar; false when it cannot be found.
    bool OpenMenu(const std::string& menu) const {
        return driver.Click(GuiDriver::Id("##MainMenuBar", {"##menubar"}, menu),
                            ImGui::FindWindowByName("##MainMenuBar"));
    }
    static ImGuiID ItemId(const std::string& item) {
        const ImGuiWindow* menu = GuiDriver::TopPopup();
        return menu != nullptr ? ImHashStr(item.c_str(), 0, menu->ID) : 0;
    }
    // Opens the menu and clicks its item; false when the item is missing or disabled. The menu
    // closes either way.
    bool Choose(const std::string& menu, const std::string& item) const {
        if (!OpenMenu(menu)) return false;
        const bool clicked = driver.Click(ItemId(item), GuiDriver::TopPopup()) &&
                             !ImGui::GetCurrentContext()->HoveredIdDisabled;
        CloseMenus();
        return clicked;
    }
    void CloseMenus() const {
        if (ImGui::GetCurrentContext()->OpenPopupStack.empty()) return;
        HeadlessGui::DrawFrame([] {
            ImGui::ClosePopupToLevel(0, true);
            Editor::DrawInterface();
        });
        driver.Frame();
    }

    // Whether the open menu draws a check mark in the row of the item: the mark is the only line
    // drawn in the text colour, where the label's letters are drawn from the font's glyphs.
    bool CheckMarked(const std::string& item) const {
        const ImGuiWindow* menu = GuiDriver::TopPopup();
        const std::optional<ImVec2> row = driver.Locate(ItemId(item), menu);
        if (!row) {
            ADD_FAILURE() << item << " is not in the menu";
            return false;
        }
        // The mouse found the row within its top pixels; the mark lies inside the row's line.
        const float top = row->y - 1.0f;
        const float bottom = row->y + ImGui::GetFontSize() - 1.0f;
        const ImU32 textColour = ImGui::GetColorU32(ImGuiCol_Text);
        const ImVec2 whitePixel = ImGui::GetDrawListSharedData()->TexUvWhitePixel;
        for (const ImDrawVert& vertex : menu->DrawList->VtxBuffer) {
            if (vertex.pos.y < top || vertex.pos.y > bottom || vertex.col != textColour) continue;
            if (vertex.uv.x == whitePixel.x && vertex.uv.y == whitePixel.y) return true;
        }
        return false;
    }

    // The title of the window drawn in front of the other windows, which also has the focus.
    static std::string FrontWindow() {
        const ImGuiContext& context = *ImGui::GetCurrentContext();
        for (int index = context.Windows.Size - 1; index >= 0; --index) {
            const ImGuiWindow* window = context.Windows[index];
            const ImGuiWindowFlags notEditorWindow =
                ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Popup | ImGuiWindowFlags_NoTitleBar;
            if (!window->Active || (window->Flags & notEditorWindow) != 0) continue;
            EXPECT_EQ(context.NavWindow, window) << window->Name << " is in front without focus";
            return window->Name;
        }
        return {};
    }

    static std::string WindowItem(const std::string& className) {
        return Editor::GetWindowTitle(className) + "##" + className;
    }

    GuiDriver driver;
};

TEST_F(MainMenuTest, FileItemsOpenTheirPopupsAndSave) {
    WriteText("assets/Worlds/Listed.world", "{}");
    ASSERT_TRUE(Choose("File", "Open"));
    EXPECT_TRUE(Editor::openPopupOpen);
    EXPECT_EQ(Editor::worldFileList, std::vector<std::string>{"Listed.world"});
    Editor::openPopupOpen = false;
    CloseMenus();

    ASSERT_TRUE(Choose("File", "Save As..."));
    EXPECT_TRUE(Editor::saveAsPopupOpen);
    Editor::saveAsPopupOpen = false;
    CloseMenus();

    // A world with a file is saved into it, and is no longer marked changed.
    Editor::currentWorldPath = "assets/Worlds/Kept.world";
    AddEntity("Kept", {1, 2, 3});
    Editor::MarkDirty();
    ASSERT_TRUE(Choose("File", "Save"));
    EXPECT_FALSE(Editor::dirty);
    EXPECT_FALSE(Editor::saveAsPopupOpen);
    EXPECT_TRUE(Contains(ReadText("assets/Worlds/Kept.world"), "\"Entity Name\": \"Kept\""));
}

TEST_F(MainMenuTest, EntityItemsCopyPasteIntoANewSelectedEntityAndDelete) {
    World& world = EditorWorld();
    const Entity target = AddEntity("Target", {1, 2, 3});
    const Entity other = AddEntity("Other", {0, 0, 0});

    // Nothing selected and nothing copied: all three items are disabled.
    for (const char* item :
         {"Copy Selected Entity", "Paste Entity Into New", "Delete Selected Entities"}) {
        EXPECT_FALSE(Choose("Entity", item)) << item << " is enabled";
    }
    EXPECT_FALSE(Editor::HasClipboard());
    EXPECT_FALSE(Editor::dirty);

    Editor::SelectEntity(target);
    ASSERT_TRUE(Choose("Entity", "Copy Selected Entity"));
    EXPECT_TRUE(Editor::HasClipboard());

    // The paste selects its new entity alone, whatever was selected before.
    Editor::AddToSelection(other);
    Editor::ClearSelectionChanged();
    ASSERT_TRUE(Choose("Entity", "Paste Entity Into New"));
    const Entity pasted = world.GetEntityByName("Target (1)");
    ASSERT_TRUE(pasted.IsValid());
    EXPECT_EQ(Editor::GetSelection(), std::vector<Entity>{pasted});
    EXPECT_TRUE(Editor::SelectionChanged());
    EXPECT_EQ(world.GetComponent<Position>(pasted)->value, glm::vec3(1, 2, 3));
    EXPECT_TRUE(Editor::dirty);

    // The selection is emptied with its entities, so Copy cannot find a destroyed one; the
    // clipboard still pastes the first copy.
    Editor::dirty = false;
    ASSERT_TRUE(Choose("Entity", "Delete Selected Entities"));
    world.Update();
    EXPECT_FALSE(world.GetEntityByName("Target (1)").IsValid());
    EXPECT_TRUE(Editor::GetSelection().empty());
    EXPECT_TRUE(Editor::dirty);
    EXPECT_FALSE(Choose("Entity", "Copy Selected Entity"));
    ASSERT_TRUE(Choose("Entity", "Paste Entity Into New"));
    EXPECT_TRUE(world.GetEntityByName("Target (1)").IsValid());
}

TEST_F(MainMenuTest, WindowsMenuNamesWindowsByTitleMarksTheOpenOnesAndReopensAClosedOne) {
    Editor::BuildWindowList();
    Editor::OpenWindow("EntityViewer");
    // Not the log window: it would take the log text the test reads.
    Editor::OpenWindow("HistoryWindow");
    ASSERT_TRUE(OpenMenu("Windows"));
    for (const EditorWindowClass& window : EditorWindowClasses()) {
        const bool open = Editor::IsWindowOpen(window.className);
        EXPECT_EQ(CheckMarked(WindowItem(window.className)), open) << window.title;
    }
    CloseMenus();

    // An open window is not opened twice: it comes in front, without a warning.
    for (const char* className : {"HistoryWindow", "EntityViewer"}) {
        TakeLogText();
        ASSERT_TRUE(Choose("Windows", WindowItem(className)));
        EXPECT_EQ(FrontWindow(), Editor::GetWindowTitle(className));
        EXPECT_FALSE(Contains(TakeLogText(), "already exists")) << className;
    }
    EXPECT_EQ(Editor::GetWindows().size(), 2u);

    // Closed by its close button, the entity window loses its mark; the item opens a new one.
    const std::string title = Editor::GetWindowTitle("EntityViewer");
    ASSERT_TRUE(
        driver.Click(GuiDriver::Id(title, {}, "#CLOSE"), ImGui::FindWindowByName(title.c_str())));
    EXPECT_FALSE(Editor::IsWindowOpen("EntityViewer"));
    ASSERT_TRUE(OpenMenu("Windows"));
    EXPECT_FALSE(CheckMarked(WindowItem("EntityViewer")));
    EXPECT_TRUE(CheckMarked(WindowItem("HistoryWindow")));
    ASSERT_TRUE(driver.Click(ItemId(WindowItem("EntityViewer")), GuiDriver::TopPopup()));
    EXPECT_TRUE(Editor::IsWindowOpen("EntityViewer"));
    EXPECT_TRUE(Contains(TakeLogText(), "creating window " + title));
    EXPECT_EQ(FrontWindow(), title);
    ASSERT_TRUE(OpenMenu("Windows"));
    EXPECT_TRUE(CheckMarked(WindowItem("EntityViewer")));
    CloseMenus();
    Editor::CloseAllWindows();
}

// Escape closes whichever menu of the bar is open, and does nothing else: the selection stays and
// the world is not changed. A dialog keeps Escape for itself.
TEST_F(MainMenuTest, EscapeClosesAnOpenMenuAndNothingElse) {
    const Entity selected = AddEntity("Selected", {1, 2, 3});
    Editor::SelectEntity(selected);
    const ImVector<ImGuiPopupData>& open = ImGui::GetCurrentContext()->OpenPopupStack;
    for (const char* menu : {"File", "Entity", "Windows", "Audio"}) {
        ASSERT_TRUE(OpenMenu(menu));
        ASSERT_EQ(open.Size, 1) << menu;
        driver.PressKey(Editor::KeyEscape, false);
        EXPECT_TRUE(open.empty()) << menu << " stayed open";
    }
    EXPECT_EQ(Editor::GetSelection(), std::vector<Entity>{selected});
    EXPECT_FALSE(Editor::dirty);

    Editor::saveAsPopupOpen = true;
    driver.Frame();
    ASSERT_EQ(open.Size, 1);
    driver.PressKey(Editor::KeyEscape, false);
    EXPECT_EQ(open.Size, 1) << "Escape closed the Save As dialog";
    HeadlessGui::DrawFrame([] {
        ImGui::ClosePopupToLevel(0, true);
        Editor::saveAsPopupOpen = false;
        Editor::DrawInterface();
    });
}

TEST_F(MainMenuTest, EditorSpecificItemsToggleTheGuiLibrarysWindows) {
    Editor::BuildWindowList();
    struct Case {
        const char* item;
        bool* flag;
    };
    for (const Case& entry : {Case{"Toggle ImGui Demo Window", &Editor::demoWindowOpen},
                              Case{"Toggle ImGui Metrics Window", &Editor::metricsWindowOpen}}) {
        for (const bool expected : {true, false}) {
            ASSERT_TRUE(OpenMenu("Windows"));
            ASSERT_TRUE(driver.Click(ItemId("Editor-Specific"), GuiDriver::TopPopup()));
            ASSERT_TRUE(driver.Click(ItemId(entry.item), GuiDriver::TopPopup())) << entry.item;
            EXPECT_EQ(*entry.flag, expected) << entry.item;
            CloseMenus();
        }
    }
}

TEST_F(MainMenuTest, ToggleAudioMutesAndUnmutesByItsOwnState) {
    std::filesystem::create_directories("assets/SFX");
    ASSERT_TRUE(Audio::Init(AudioStudio::OutputMode::Null));
    ASSERT_TRUE(Choose("Audio", "Toggle Audio"));
    EXPECT_FALSE(Audio::IsSoundOn());
    EXPECT_TRUE(Contains(TakeLogText(), "Volume muted"));
    ASSERT_TRUE(Choose("Audio", "Toggle Audio"));
    EXPECT_TRUE(Audio::IsSoundOn());
    EXPECT_TRUE(Contains(TakeLogText(), "Volume unmuted"));

    // Muted elsewhere (the game's pause menu), the item still mutes first.
    Audio::Mute();
    TakeLogText();
    ASSERT_TRUE(Choose("Audio", "Toggle Audio"));
    const std::string log = TakeLogText();
    EXPECT_TRUE(Contains(log, "Volume muted"));
    EXPECT_FALSE(Contains(log, "Volume unmuted"));
    EXPECT_FALSE(Audio::IsSoundOn());
    Audio::Shutdown();
}

}  // namespace
