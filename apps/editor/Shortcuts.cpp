#include "apps/editor/Shortcuts.h"

#include <imgui.h>

#include "apps/editor/Clipboard.h"
#include "apps/editor/EntityActions.h"
#include "apps/editor/Selection.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Input.h"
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

// The chord's key and the modifiers held with it, whether or not the editor could act on it this
// time: the chord is the editor's either way.
void TakeChordFromGame(EditorKey key) {
    const ImGuiIO& io = ImGui::GetIO();
    TakeKeyFromGame(key);
    if (io.KeyCtrl) {
        TakeKeyFromGame(KeyLeftControl);
        TakeKeyFromGame(KeyRightControl);
    }
    if (io.KeyShift) {
        TakeKeyFromGame(KeyLeftShift);
        TakeKeyFromGame(KeyRightShift);
    }
}

void TakeCtrlChordsFromGame() {
    for (EditorKey key : {KeyS, KeyO, KeyC, KeyV}) {
        if (Pressed(key)) TakeChordFromGame(key);
    }
}

}  // namespace

void HandleShortcuts() {
    const ImGuiIO& io = ImGui::GetIO();
    const bool entityKeys = !io.WantTextInput;
    if (io.KeyCtrl) {
        HandleCtrlShortcuts(entityKeys);
        TakeCtrlChordsFromGame();
    }
    if (io.KeyShift && Pressed(KeyEscape)) {
        TakeChordFromGame(KeyEscape);
        Window::RequestClose();
    }
    if (entityKeys && Pressed(KeyDelete)) {
        TakeChordFromGame(KeyDelete);
        DeleteSelectedEntities();
    }
}

}  // namespace Editor
