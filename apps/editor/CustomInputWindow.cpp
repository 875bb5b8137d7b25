/*
 * Draws the key-rebinding window. "New key" clears the last pressed key and starts waiting. Each
 * later Draw then calls TakeWaitedKey, which binds the next bindable key pressed to the selected
 * action and ends the wait. "Reset Key" sets the action's key to -1, and "Save current inputs"
 * writes the layout.
 */
#include "apps/editor/CustomInputWindow.h"

#include <imgui.h>

#include <rttr/registration>

#include "apps/editor/PropertyInspector.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/Log.h"

namespace {

const char* const title = "Custom Inputs";

// GLFW's key codes: the space bar is the first, the menu key the last.
constexpr int FirstKey = 32;
constexpr int LastKey = 348;

}  // namespace

CustomInputWindow::CustomInputWindow() : EditorWindowBlocks("%s", title) {}

int& CustomInputWindow::SelectedAction() {
    // A function-local static, so the choice survives closing and reopening the window.
    static int action = MoveLeft;
    return action;
}

bool CustomInputWindow::IsBindableKey(int key) {
    return key >= FirstKey && key <= LastKey;
}

void CustomInputWindow::Draw() {
    int& action = SelectedAction();
    Editor::DrawStringCombo("Action", &action, GetActionNames(), -1);
    ImGui::SameLine();
    Editor::HelpMarker("Select action to rebind key");

    ImGui::BulletText("Current key = %d", GetActionKey(action));
    ImGui::SameLine();
    if (ImGui::Button("New key")) {
        ClearLastKeyPressed();
        waitingForKey = true;
    }
    // Checked in the same frame as the button, right after the last key was cleared.
    if (waitingForKey) TakeWaitedKey();
    ImGui::SameLine();
    Editor::HelpMarker("Press the button, then press desired key");

    if (ImGui::Button("Reset Key")) SetActionKey(action, -1);
    ImGui::SameLine();
    Editor::HelpMarker("Resets action's key to -1");

    if (ImGui::Button("Save current inputs")) SaveKeyLayout();
    ImGui::SameLine();
    Editor::HelpMarker("Press it to save current changes to a file");
}

void CustomInputWindow::TakeWaitedKey() {
    const int key = GetLastKeyPressed();
    // 0 is taken as no key yet, and the wait goes on.
    if (key == 0) return;
    if (!IsBindableKey(key)) {
        Log(2, "Key %d cannot be bound; press another key.", key);
        return;
    }
    // The binding goes to whichever action is selected when the key arrives, not when "New key"
    // was pressed.
    SetActionKey(SelectedAction(), key);
    waitingForKey = false;
}

RTTR_REGISTRATION {
    rttr::registration::class_<CustomInputWindow>("CustomInputWindow")(
        Editor::WindowTitleMetadata(title))
        .constructor<>();
}
