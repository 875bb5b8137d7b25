/*
 * Opens each window class the editor lists through the window registry by its reflection name,
 * then checks the entry's name, the creation log line, and that one drawn frame leaves an active
 * Dear ImGui window under each title; the graphics fixture lets that frame really draw.
 */
#include <imgui_internal.h>

#include "apps/editor/EditorGraphicsTestFixture.h"
#include "apps/editor/EditorWindowBlocks.h"
#include "apps/editor/EditorWindowClasses.h"
#include "apps/editor/WindowRegistry.h"

namespace {

class WindowRegistryGLTest : public EditorGraphicsTest {};

TEST_F(WindowRegistryGLTest, EveryWindowOfTheEditorOpensByItsReflectionNameUnderItsTitle) {
    for (const EditorWindowClass& window : EditorWindowClasses()) {
        SCOPED_TRACE(window.className);
        Editor::OpenWindow(window.className);
        ASSERT_TRUE(Editor::IsWindowOpen(window.className));
        EXPECT_EQ(Editor::GetWindows().at(window.className)->GetName(), window.title);
        EXPECT_TRUE(Contains(TakeLogText(), std::string("creating window ") + window.title));
    }
    // Only the editor's own classes were opened, so the registry holds exactly one entry per
    // listed class.
    EXPECT_EQ(Editor::GetWindows().size(), EditorWindowClasses().size());

    Frame();
    for (const EditorWindowClass& window : EditorWindowClasses()) {
        // The lookup is by title, so a window drawn under any other name would fail here.
        const ImGuiWindow* drawn = ImGui::FindWindowByName(window.title);
        ASSERT_NE(drawn, nullptr) << window.title;
        EXPECT_TRUE(drawn->Active) << window.title;
    }
    Editor::CloseAllWindows();
}

}  // namespace
