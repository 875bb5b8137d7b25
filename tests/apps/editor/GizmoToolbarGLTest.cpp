#include <string>
#include <vector>

#include "apps/editor/GizmoToolbar.h"
#include "apps/editor/StatsOverlay.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/HeadlessGui.h"

namespace {

// The overlay as the scene view shows it: drawn from inside another window.
class GizmoToolbarGLTest : public GraphicsTest {
protected:
    void DrawScene() {
        HeadlessGui::DrawFrame([this] {
            ImGui::SetNextWindowPos(ImVec2(100, 100));
            ImGui::SetNextWindowSize(ImVec2(400, 300));
            ImGui::Begin("Scene");
            overlay.Draw();
            ImGui::End();
        });
    }

    void ClickAt(float x, float y) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(x, y);
        for (bool down : {false, true, false}) {
            io.MouseDown[0] = down;
            DrawScene();
        }
    }

    HeadlessGui gui;
    StatsOverlay overlay;
};

// Sweeping clicks across the overlay, row by row, reaches each tool once its button is hit: the
// three buttons are told apart even when their icons failed to load and share one texture.
TEST_F(GizmoToolbarGLTest, EachButtonChoosesItsTool) {
    for (int frame = 0; frame < 3; ++frame) DrawScene();
    EXPECT_EQ(GetGizmoMode(), Editor::GizmoMove);

    std::vector<int> modes = {GetGizmoMode()};
    for (float y = 120.0f; y < 220.0f; y += 4.0f) {
        for (float x = 100.0f; x < 200.0f; x += 4.0f) {
            ClickAt(x, y);
            if (GetGizmoMode() != modes.back()) modes.push_back(GetGizmoMode());
        }
    }
    // Left to right: move (already chosen), rotate, scale; the next row starts on move again.
    ASSERT_GE(modes.size(), 4u);
    EXPECT_EQ(std::vector<int>(modes.begin(), modes.begin() + 4),
              (std::vector<int>{Editor::GizmoMove, Editor::GizmoRotate, Editor::GizmoScale,
                                Editor::GizmoMove}));
}

}  // namespace
