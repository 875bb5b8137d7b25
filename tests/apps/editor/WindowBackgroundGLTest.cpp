#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "apps/editor/EditorApp.h"
#include "apps/editor/EditorGraphicsTestFixture.h"
#include "apps/editor/WindowBackground.h"
#include "engine/graphics/RenderTexture.h"

namespace {

struct Placed {
    ImVec2 position;
    ImVec2 size;
    bool collapsed = false;
};

// The GUI in the editor's style, drawn by the GUI library's own renderer into a target of the
// display's size standing in for the window.
class WindowBackgroundGLTest : public EditorGraphicsTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330"));
        Editor::ApplyEditorStyle();
        display = ImGui::GetIO().DisplaySize;
        window.Resize(static_cast<int>(display.x), static_cast<int>(display.y));
        window.GenerateTexture();
    }
    void TearDown() override { ImGui_ImplOpenGL3_Shutdown(); }

    // A frame of these windows, built and rendered into draw data.
    static void BuildFrame(const std::vector<Placed>& windows) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        for (std::size_t i = 0; i < windows.size(); ++i) {
            ImGui::SetNextWindowPos(windows[i].position);
            ImGui::SetNextWindowSize(windows[i].size);
            ImGui::SetNextWindowCollapsed(windows[i].collapsed);
            ImGui::Begin(("Window " + std::to_string(i)).c_str());
            ImGui::Text("Text %zu", i);
            ImGui::End();
        }
        ImGui::Render();
    }

    // The window cleared to colour, then the GUI over it.
    std::vector<glm::u8vec4> DrawOver(const glm::vec4& colour) {
        window.Clear(colour);
        glBindFramebuffer(GL_FRAMEBUFFER, window.GetFramebuffer());
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return ReadTargetPixels(window);
    }

    ImVec2 display;
    RenderTexture window;
};

// Only what no opaque window, open and drawn, covers is left uncovered, to the pixel.
TEST_F(WindowBackgroundGLTest, WhatNoOpaqueWindowCoversIsLeftUncovered) {
    const float half = display.x / 2.0f;
    const struct {
        const char* layout;
        std::vector<Placed> windows;
        float uncoveredArea;
    } cases[] = {
        {"one window over the display", {{{0, 0}, display}}, 0.0f},
        {"two windows side by side",
         {{{0, 0}, {half, display.y}}, {{half, 0}, {half, display.y}}},
         0.0f},
        {"a column of one pixel left out",
         {{{0, 0}, {half - 1, display.y}}, {{half, 0}, {half, display.y}}},
         display.y},
        {"one window collapsed to its translucent title bar",
         {{{0, 0}, {half, display.y}}, {{half, 0}, {half, display.y}, true}},
         half * display.y},
        {"overlapping windows with the bottom row left out",
         {{{0, 0}, {half + 40, display.y - 1}}, {{half - 40, 0}, {half + 40, display.y - 1}}},
         display.x},
        {"no window", {}, display.x * display.y},
    };
    for (const auto& layout : cases) {
        BuildFrame(layout.windows);
        float area = 0.0f;
        for (const ImVec4& rect : Editor::UncoveredRects()) {
            EXPECT_TRUE(Editor::IsWholeRect(rect)) << layout.layout;
            area += (rect.z - rect.x) * (rect.w - rect.y);
        }
        EXPECT_EQ(area, layout.uncoveredArea) << layout.layout;
    }
}

// A display the windows cover shows the same picture whatever it held before: no clear is needed.
TEST_F(WindowBackgroundGLTest, ACoveredDisplayShowsTheSamePictureWhateverItHeld) {
    BuildFrame(
        {{{0, 0}, {display.x / 2, display.y}}, {{display.x / 2, 0}, {display.x / 2, display.y}}});
    ASSERT_TRUE(Editor::UncoveredRects().empty());
    const std::vector<glm::u8vec4> overBlack = DrawOver(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const std::vector<glm::u8vec4> overRed = DrawOver(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    std::size_t differing = 0;
    for (std::size_t i = 0; i < overBlack.size(); ++i) differing += overBlack[i] != overRed[i];
    EXPECT_EQ(differing, 0u) << "of " << overBlack.size() << " pixels";
}

}  // namespace
