#include <imgui.h>
#include <imgui_internal.h>

#include <functional>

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

// The Save As and Open popups are dragged by their title bar up and to the left past the screen's
// corner: each stops with its bar below the menu bar and a grip of it inside the main window.
TEST_F(PopupsTest, ADraggedPopupKeepsItsTitleBarInReach) {
    struct Popup {
        const char* name;
        std::function<void()> raise;
    };
    const Popup popups[] = {{"QS Save As Popup", [] { Editor::saveAsPopupOpen = true; }},
                            {"QS Open Popup", [] { Editor::ShowOpenPopup(); }}};
    ImGuiIO& io = ImGui::GetIO();
    for (const Popup& popup : popups) {
        SCOPED_TRACE(popup.name);
        popup.raise();
        Frame();
        Frame();
        const ImGuiWindow* window = ImGui::FindWindowByName(popup.name);
        ASSERT_NE(window, nullptr);
        io.MousePos = ImVec2(window->Pos.x + 30.0f, window->Pos.y + ImGui::GetFrameHeight() / 2);
        Frame();
        io.MouseDown[0] = true;
        Frame();
        for (int step = 0; step < 10; ++step) {
            io.MousePos = ImVec2(io.MousePos.x - 300.0f, io.MousePos.y - 100.0f);
            Frame();
        }
        io.MouseDown[0] = false;
        Frame();
        const ImGuiViewport* viewport = ImGui::GetMainViewport();
        EXPECT_GT(viewport->WorkPos.y, 0.0f) << "the menu bar takes the top of the screen";
        EXPECT_EQ(window->Pos.y, viewport->WorkPos.y);
        EXPECT_EQ(window->Pos.x + window->Size.x, 4.0f * ImGui::GetFrameHeight());
        Editor::saveAsPopupOpen = Editor::openPopupOpen = false;
        Frame();
    }
}

}  // namespace
