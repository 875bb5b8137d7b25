#include <imgui.h>

#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/WorldDocument.h"

namespace {

using PopupsTest = EditorTest;

// Whether a vertex of the last rendered frame has the colour.
bool FrameDraws(ImU32 colour) {
    const ImDrawData* data = ImGui::GetDrawData();
    for (int list = 0; list < data->CmdListsCount; ++list) {
        for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) {
            if (vertex.col == colour) return true;
        }
    }
    return false;
}

// The veil is drawn when the frame renders, after every window has popped its colours: the dark
// colour the editor chose must be the one drawn, not the GUI's light default.
TEST_F(PopupsTest, AModalPopupDarkensWhatLiesBehindIt) {
    Editor::ApplyEditorStyle();
    Editor::ShowIntroPopup();
    // The veil fades in over a few frames.
    for (int frame = 0; frame < 30; ++frame) Frame();
    ASSERT_TRUE(Editor::introPopupOpen);
    EXPECT_TRUE(FrameDraws(ImGui::ColorConvertFloat4ToU32(ImVec4(0.0f, 0.0f, 0.0f, 0.5f))));
    EXPECT_FALSE(FrameDraws(ImGui::ColorConvertFloat4ToU32(ImVec4(0.8f, 0.8f, 0.8f, 0.35f))));
}

}  // namespace
