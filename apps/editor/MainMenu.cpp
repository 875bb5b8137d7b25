#include "apps/editor/MainMenu.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "apps/editor/Clipboard.h"
#include "apps/editor/EditorState.h"
#include "apps/editor/EditorWindowBlocks.h"
#include "apps/editor/EntityActions.h"
#include "apps/editor/Selection.h"
#include "apps/editor/Shortcuts.h"
#include "apps/editor/WindowRegistry.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Audio.h"
#include "engine/core/Input.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/Window.h"

namespace Editor {

namespace {

// The state of "Toggle Audio", kept apart from what the game's own mute button did.
bool editorMuted = false;

// A window the designer asks for is wanted in sight: opened when closed, and in front of the
// others either way, even when it was hidden behind them.
void ShowWindow(const std::string& name) {
    if (!IsWindowOpen(name)) OpenWindow(name);
    const auto window = GetWindows().find(name);
    if (window != GetWindows().end()) window->second->BringToFront();
}

void DrawFileMenu() {
    if (!ImGui::BeginMenu("File")) return;
    if (ImGui::MenuItem("Open", "Ctrl+O")) ShowOpenPopup();
    if (ImGui::MenuItem("Save", "Ctrl+S")) Save();
    if (ImGui::MenuItem("Save As...", "Ctrl+Shift+S")) saveAsPopupOpen = true;
    ImGui::Separator();
    if (ImGui::MenuItem("Reload All Shaders")) ShaderManager::ReloadShaders();
    ImGui::Separator();
    if (ImGui::MenuItem("Exit Editor", "Shift+Esc")) Window::RequestClose();
    ImGui::EndMenu();
}

void DrawEntityMenu() {
    if (!ImGui::BeginMenu("Entity")) return;
    const bool hasSelection = !GetSelection().empty();
    if (ImGui::MenuItem("Copy Selected Entity", "Ctrl+C", false, hasSelection)) {
        CopyEntity(GetSelectedEntity());
    }
    if (ImGui::MenuItem("Paste Entity Into New", "Ctrl+V", false, HasClipboard())) {
        SelectEntity(PasteIntoNewEntity());
    }
    ImGui::Separator();
    if (ImGui::MenuItem("Delete Selected Entities", "Delete", false, hasSelection)) {
        DeleteSelectedEntities();
    }
    ImGui::EndMenu();
}

void DrawAudioMenu() {
    if (!ImGui::BeginMenu("Audio")) return;
    if (ImGui::MenuItem("Toggle Audio")) {
        if (editorMuted) {
            Audio::Unmute();
        } else {
            Audio::Mute();
        }
        editorMuted = !editorMuted;
    }
    ImGui::EndMenu();
}

// A popup not yet begun is taken for a dialog.
bool IsDialog(const ImGuiPopupData& popup) {
    return popup.Window == nullptr || (popup.Window->Flags & ImGuiWindowFlags_Modal) != 0;
}

// Escape closes the open menus (the menu bar's and the windows' context menus) and does nothing
// else: the game playing in the editor does not pause on it. A dialog under the menus stays open,
// and a dialog on top of everything keeps Escape for itself.
void CloseMenusOnEscape() {
    if (!ImGui::IsKeyPressed(KeyEscape, false)) return;
    const ImVector<ImGuiPopupData>& open = ImGui::GetCurrentContext()->OpenPopupStack;
    int kept = open.Size;
    while (kept > 0 && !IsDialog(open[kept - 1])) --kept;
    if (kept == open.Size) return;
    ImGui::ClosePopupToLevel(kept, true);
    TakeKeyFromGame(KeyEscape);
}

}  // namespace

void DrawMenuBar() {
    CloseMenusOnEscape();
    if (!ImGui::BeginMainMenuBar()) return;
    DrawFileMenu();
    DrawEntityMenu();
    if (ImGui::BeginMenu("Windows")) {
        DrawWindowsMenu();
        ImGui::EndMenu();
    }
    DrawAudioMenu();
    ImGui::EndMainMenuBar();
}

void DrawWindowsMenu() {
    for (const std::string& name : GetWindowList()) {
        // Shown by the title the window will have; told apart by its class name.
        const std::string label = GetWindowTitle(name) + "##" + name;
        if (ImGui::MenuItem(label.c_str(), nullptr, IsWindowOpen(name))) ShowWindow(name);
        ImGui::Separator();
    }
    if (ImGui::BeginMenu("Editor-Specific")) {
        if (ImGui::MenuItem("Toggle ImGui Demo Window")) demoWindowOpen = !demoWindowOpen;
        if (ImGui::MenuItem("Toggle ImGui Metrics Window")) metricsWindowOpen = !metricsWindowOpen;
        ImGui::EndMenu();
    }
}

}  // namespace Editor
