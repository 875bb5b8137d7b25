#include "apps/editor/Shortcuts.h"

#include <imgui.h>

#include "apps/editor/Clipboard.h"
#include "apps/editor/EntityActions.h"
#include "apps/editor/Selection.h"
#include "apps/editor/WorldDocument.h"
#include "engine/graphics/Window.h"

namespace Editor {

namespace {

// Once per press: a held key's repeats would paste copies or repeat saves.
bool Pressed(EditorKey key) {
    return ImGui::IsKeyPressed(key, false);
}

void HandleCtrlShortcuts(bool entityKeys) {
    const ImGuiIO& io = ImGui::GetIO();
    if (io.KeyShift && Pressed(KeyS)) {
        saveAsPopupOpen = true;
    } else if (Pressed(KeyS)) {
        Save();
    } else if (Pressed(KeyO)) {
        ShowOpenPopup();
    } else if (Pressed(KeyC)) {
        if (entityKeys) CopyEntity(GetSelectedEntity());
    } else if (Pressed(KeyV) && entityKeys && HasClipboard()) {
        const Entity pasted = PasteIntoNewEntity();
        if (!GetSelection().empty()) GetSelection().front() = pasted;
    }
}

}  // namespace

void HandleShortcuts() {
    const ImGuiIO& io = ImGui::GetIO();
    const bool entityKeys = !io.WantTextInput;
    if (io.KeyCtrl) HandleCtrlShortcuts(entityKeys);
    if (io.KeyShift && Pressed(KeyEscape)) Window::RequestClose();
    if (entityKeys && Pressed(KeyDelete)) DeleteSelectedEntities();
}

}  // namespace Editor
