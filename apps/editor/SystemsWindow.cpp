/*
 * Lists and edits the editor world's systems through its system manager, looking each system class
 * up by its registered name. Draw refreshes the running list from the manager every frame, then
 * draws the add popup and one entry per running system. AddSystem and RemoveSystem are static and
 * need no window instance. Both inspect the manager around their call, so the document is marked
 * dirty only when the set of systems really changed.
 */
#include "apps/editor/SystemsWindow.h"

#include <imgui.h>

#include <rttr/registration>

#include "apps/editor/EditorState.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/System.h"
#include "engine/core/World.h"

namespace {

const char* const title = "Current Systems";

// Null when the name is not registered or no system of that type runs.
System* RunningSystem(const std::string& typeName) {
    const rttr::type type = rttr::type::get_by_name(typeName);
    if (!type.is_valid()) return nullptr;
    return Editor::GetWorld().GetSystemManager().GetSystem(type);
}

}  // namespace

// The same title string goes into the RTTR metadata, so the registered title and the shown one
// cannot differ.
SystemsWindow::SystemsWindow() : EditorWindowBlocks("%s", title) {}

bool SystemsWindow::AddSystem(const std::string& typeName) {
    // The manager's AddSystem reports nothing back here, so running before and after the call is
    // compared to learn whether this call added the system.
    const bool wasRunning = RunningSystem(typeName) != nullptr;
    // The store logs a refusal (already running, or no constructible system).
    Editor::GetWorld().GetSystemManager().AddSystem(typeName);
    // If it was already running, the system found afterwards is the old one, which must neither be
    // given Init nor mark the document dirty.
    System* added = wasRunning ? nullptr : RunningSystem(typeName);
    if (added == nullptr) return false;
    // Play mode already ran every "Init": the newcomer must not meet an "Update" unprepared.
    if (Editor::playMode) added->Init();
    Editor::MarkDirty();
    return true;
}

bool SystemsWindow::RemoveSystem(const std::string& typeName) {
    if (RunningSystem(typeName) == nullptr) return false;
    Editor::GetWorld().GetSystemManager().RemoveSystem(typeName);
    Editor::MarkDirty();
    return true;
}

void SystemsWindow::Draw() {
    // The list is held in the window's own vector, so a Delete chosen inside the loop below
    // changes the manager but not the vector being iterated.
    running = Editor::GetWorld().GetSystemManager().GetSystemTypes();
    DrawAddSystemPopup();
    for (const rttr::type& type : running) DrawRunningSystem(type.get_name().to_string());
}

void SystemsWindow::DrawAddSystemPopup() {
    if (ImGui::Button("Add System")) ImGui::OpenPopup("Available Systems");
    if (!ImGui::BeginPopup("Available Systems")) return;
    // Classes already running are offered too; AddSystem then returns false and changes nothing.
    for (const rttr::type& type : rttr::type::get<System>().get_derived_classes()) {
        const std::string typeName = type.get_name().to_string();
        if (ImGui::Selectable(typeName.c_str())) {
            AddSystem(typeName);
            ImGui::CloseCurrentPopup();
        }
    }
    ImGui::EndPopup();
}

void SystemsWindow::DrawRunningSystem(const std::string& typeName) {
    // The popup id is derived from the type name, so each running system has its own right-click
    // menu.
    const std::string popup = typeName + "properties";
    ImGui::Text("%s", typeName.c_str());
    if (ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
        ImGui::OpenPopup(popup.c_str());
    }
    if (ImGui::BeginPopup(popup.c_str())) {
        if (ImGui::Selectable("Delete")) RemoveSystem(typeName);
        ImGui::EndPopup();
    }
    ImGui::Separator();
}

RTTR_REGISTRATION {
    rttr::registration::class_<SystemsWindow>("SystemsWindow")(Editor::WindowTitleMetadata(title))
        .constructor<>();
}
