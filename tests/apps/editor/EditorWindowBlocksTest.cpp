#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/EditorWindowBlocks.h"
#include "apps/editor/WindowLayout.h"

namespace {

// Notes where it was drawn.
class PlacedWindow : public EditorWindowBlocks {
public:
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
    for (int frame = 0; frame < 2; ++frame) {
        HeadlessGui::DrawFrame([&] {
            scene.DrawWindow();
            properties.DrawWindow();
        });
    }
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

TEST_F(EditorWindowBlocksTest, TitleIsFormattedAndLogged) {
    const PlacedWindow window("Custom Inputs");
    EXPECT_EQ(window.GetName(), "Custom Inputs");
    EXPECT_TRUE(Contains(TakeLogText(), "[debug] creating window Custom Inputs"));
    EXPECT_TRUE(window.IsOpen());
}

}  // namespace
