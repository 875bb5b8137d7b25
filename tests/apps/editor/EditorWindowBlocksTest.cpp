/*
 * Checks, in a headless GUI, where editor windows built on EditorWindowBlocks appear and how the
 * editor style colours them. PlacedWindow records the position and size the GUI gives its window
 * while Draw runs inside that window. The first two tests compare these against
 * Editor::DefaultWindowRect's tile for the current display size, or against a layout loaded from
 * ini settings. The last two check ApplyEditorStyle's background alpha, and that construction
 * names the window, logs it and leaves it open.
 */
#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/EditorWindowBlocks.h"
#include "apps/editor/WindowLayout.h"

namespace {

// Notes where it was drawn.
class PlacedWindow : public EditorWindowBlocks {
public:
    // The base constructor takes a format followed by its arguments, so the title goes in as the
    // argument of "%s"; any '%' inside it is then printed as is.
    explicit PlacedWindow(const char* title) : EditorWindowBlocks("%s", title) {}
    void Draw() override {
        position = ImGui::GetWindowPos();
        size = ImGui::GetWindowSize();
    }
    ImVec2 position;
    ImVec2 size;
};

using EditorWindowBlocksTest = EditorTest;

TEST_F(EditorWindowBlocksTest, FirstUseTakesTheTileAndASavedLayoutWins) {
    // What the layout file remembers for one window from an earlier run.
    ImGui::LoadIniSettingsFromMemory("[Window][Properties]\nPos=10,40\nSize=300,200\n");
    PlacedWindow scene("Scene");
    PlacedWindow properties("Properties");
    // Two frames, so the values compared are those recorded after each window's first appearance.
    for (int frame = 0; frame < 2; ++frame) {
        HeadlessGui::DrawFrame([&] {
            scene.DrawWindow();
            properties.DrawWindow();
        });
    }
    // Scene has no saved entry and should sit on its default tile for a 1280×720 display.
    // Properties has an entry, so it should keep Pos 10,40 and Size 300,200.
    const Editor::WindowRect tile =
        Editor::DefaultWindowRect("Scene", {1280, 720}, ImGui::GetFrameHeight());
    // The GUI library rounds window rectangles to whole pixels.
    EXPECT_NEAR(scene.position.x, tile.x, 1.0f);
    EXPECT_NEAR(scene.position.y, tile.y, 1.0f);
    EXPECT_NEAR(scene.size.x, tile.width, 1.0f);
    EXPECT_NEAR(scene.size.y, tile.height, 1.0f);
    EXPECT_FLOAT_EQ(properties.position.x, 10.0f);
    EXPECT_FLOAT_EQ(properties.size.x, 300.0f);
}

// While no window has been moved by hand, every window is re-tiled to each new display size. The
// final 1280×720 case checks that the tiles return to the sizes they had at first.
TEST_F(EditorWindowBlocksTest, LayoutFollowsTheMainWindowUntilTheUserMovesAWindow) {
    PlacedWindow scene("Scene");
    PlacedWindow game("Game");
    const auto frame = [&] {
        HeadlessGui::DrawFrame([&] {
            scene.DrawWindow();
            game.DrawWindow();
        });
    };
    const auto expectTile = [](const PlacedWindow& window, glm::vec2 display) {
        const Editor::WindowRect tile =
            Editor::DefaultWindowRect(window.GetName(), display, ImGui::GetFrameHeight());
        EXPECT_NEAR(window.position.x, tile.x, 1.0f) << display.x;
        EXPECT_NEAR(window.position.y, tile.y, 1.0f) << display.x;
        EXPECT_NEAR(window.size.x, tile.width, 1.0f) << display.x;
        EXPECT_NEAR(window.size.y, tile.height, 1.0f) << display.x;
    };
    ImGuiIO& io = ImGui::GetIO();
    for (const glm::vec2 display :
         {glm::vec2(1280, 720), glm::vec2(1920, 1080), glm::vec2(800, 450), glm::vec2(1280, 720)}) {
        io.DisplaySize = ImVec2(display.x, display.y);
        // Three frames at each size give the windows time to take their new tiles before the
        // check.
        for (int drawn = 0; drawn < 3; ++drawn) frame();
        expectTile(scene, display);
        expectTile(game, display);
    }

    // The user drags the game view aside: it stays there whatever the main window does.
    ImGui::SetWindowPos("Game", ImVec2(300, 200));
    // One frame at the old size lets the manual move register before the display size changes.
    frame();
    io.DisplaySize = ImVec2(1920, 1080);
    for (int drawn = 0; drawn < 3; ++drawn) frame();
    EXPECT_FLOAT_EQ(game.position.x, 300.0f);
    EXPECT_FLOAT_EQ(game.position.y, 200.0f);
    // Scene was never moved, so it keeps following the display size.
    expectTile(scene, {1920, 1080});
}

// Both the window background and the popup background must have alpha 1, so nothing drawn behind
// them shows through.
TEST_F(EditorWindowBlocksTest, WindowBackgroundsAreOpaque) {
    Editor::ApplyEditorStyle();
    for (const ImGuiCol_ background : {ImGuiCol_WindowBg, ImGuiCol_PopupBg}) {
        EXPECT_EQ(ImGui::GetStyle().Colors[background].w, 1.0f) << background;
    }
}

TEST_F(EditorWindowBlocksTest, TitleIsFormattedAndLogged) {
    // The title "Custom Inputs" has no '%', so the formatted name equals it character for
    // character.
    const PlacedWindow window("Custom Inputs");
    EXPECT_EQ(window.GetName(), "Custom Inputs");
    EXPECT_TRUE(Contains(TakeLogText(), "[debug] creating window Custom Inputs"));
    EXPECT_TRUE(window.IsOpen());
}

}  // namespace
