#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

#include "apps/editor/EditorApp.h"
#include "apps/editor/EditorGraphicsTestFixture.h"
#include "apps/editor/ViewImage.h"
#include "engine/graphics/RenderTexture.h"

namespace {

constexpr int ViewWidth = 64;
constexpr int ViewHeight = 32;

// A view's target and the GUI drawn, by the GUI library's own renderer, into a target of the
// display's size standing in for the window.
class ViewImageGLTest : public EditorGraphicsTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330"));
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        window.Resize(static_cast<int>(display.x), static_cast<int>(display.y));
        window.GenerateTexture();
        view.Resize(ViewWidth, ViewHeight);
        view.GenerateTexture();
        PaintView();
    }
    void TearDown() override { ImGui_ImplOpenGL3_Shutdown(); }

    // Left half red, right half green, the bottom rows blue: a flip or a shift shows.
    void PaintView() {
        view.Clear(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        glBindFramebuffer(GL_FRAMEBUFFER, view.GetFramebuffer());
        glEnable(GL_SCISSOR_TEST);
        const GLfloat green[] = {0.0f, 1.0f, 0.0f, 1.0f};
        const GLfloat blue[] = {0.0f, 0.0f, 1.0f, 1.0f};
        glScissor(ViewWidth / 2, 0, ViewWidth / 2, ViewHeight);
        glClearBufferfv(GL_COLOR, 0, green);
        glScissor(0, 0, ViewWidth, 4);
        glClearBufferfv(GL_COLOR, 0, blue);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // The view shown at size in a window without decoration, border or padding at the display's
    // corner.
    void DrawFrame(const ImVec2& size) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(200.0f, 100.0f));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
        ImGui::Begin("View", nullptr, ImGuiWindowFlags_NoDecoration);
        Editor::ShowViewImage(view.GetColorTextures().front(), ViewWidth, ViewHeight, size);
        ImGui::End();
        ImGui::PopStyleVar(2);
        ImGui::Render();
        RenderGui();
    }

    // The GUI's data drawn over the window cleared black; the fragments it shaded.
    GLuint64 RenderGui() {
        window.Clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        glBindFramebuffer(GL_FRAMEBUFFER, window.GetFramebuffer());
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_SAMPLES_PASSED, query);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint64 fragments = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &fragments);
        glDeleteQueries(1, &query);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return fragments;
    }

    // The window's pixel under the view's texel (x, y), both counted from the bottom row.
    glm::u8vec4 Shown(const std::vector<glm::u8vec4>& pixels, int x, int y) const {
        const int row = window.GetHeight() - ViewHeight + y;
        return pixels[static_cast<std::size_t>(row * window.GetWidth() + x)];
    }

    RenderTexture window;
    RenderTexture view;
};

// Drawn texel for pixel, the view is copied exactly, upright and in place, over the window's
// own background; drawn at another size it is the GUI's filtered image, still upright.
TEST_F(ViewImageGLTest, TheViewShowsItsTargetUprightInPlace) {
    DrawFrame(ImVec2(ViewWidth, ViewHeight));
    const std::vector<glm::u8vec4> target = ReadTargetPixels(view);
    std::vector<glm::u8vec4> shown = ReadTargetPixels(window);
    for (int y = 0; y < ViewHeight; ++y) {
        for (int x = 0; x < ViewWidth; ++x) {
            ASSERT_EQ(Shown(shown, x, y), target[static_cast<std::size_t>(y * ViewWidth + x)])
                << x << ", " << y;
        }
    }
    // Beside the view, the window's background, not the view's edge stretched.
    EXPECT_NE(Shown(shown, ViewWidth + 2, ViewHeight / 2), Shown(shown, ViewWidth - 1, 16));

    DrawFrame(ImVec2(ViewWidth * 2, ViewHeight));
    shown = ReadTargetPixels(window);
    EXPECT_EQ(Shown(shown, 4, 0).b, 255);
    EXPECT_EQ(Shown(shown, 4, ViewHeight - 1), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(Shown(shown, ViewWidth * 2 - 4, ViewHeight - 1), glm::u8vec4(0, 255, 0, 255));
}

// In an opaque window with a title bar, border and padding, away from the display's corner, the
// view partly below the window's bottom edge: the window's background is not shaded, under the
// view or elsewhere, and the picture is the one the whole shaded background gives.
TEST_F(ViewImageGLTest, TheBackgroundUnderTheViewIsNotShadedAndThePictureStays) {
    Editor::ApplyEditorStyle();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(30.0f, 20.0f));
    ImGui::SetNextWindowSize(ImVec2(2.0f * ViewWidth, ViewHeight + 40.0f));
    ImGui::Begin("Decorated", nullptr, ImGuiWindowFlags_NoSavedSettings);
    ImGui::Dummy(ImVec2(1.0f, ViewHeight / 2.0f));
    Editor::ShowViewImage(view.GetColorTextures().front(), ViewWidth, ViewHeight,
                          ImVec2(ViewWidth, ViewHeight));
    ImGui::End();
    ImGui::Render();

    const GLuint64 wholeBackground = RenderGui();
    const std::vector<glm::u8vec4> expected = ReadTargetPixels(window);
    Editor::FillBackgrounds(Editor::ShownViewAreas());
    const GLuint64 clipped = RenderGui();
    const std::vector<glm::u8vec4> shown = ReadTargetPixels(window);

    ASSERT_EQ(shown.size(), expected.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != expected[i];
    EXPECT_EQ(differing, 0u);
    // The bottom rows of the view lie beyond the window's clipping; most of it shows.
    EXPECT_GE(wholeBackground - clipped, static_cast<GLuint64>(ViewWidth * ViewHeight / 2));
    EXPECT_LT(clipped, wholeBackground);
}

}  // namespace
