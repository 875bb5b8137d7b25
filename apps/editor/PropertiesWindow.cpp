#include "apps/editor/PropertiesWindow.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <rttr/registration>
#include <utility>

#include "apps/editor/EditorState.h"
#include "apps/editor/PropertyInspector.h"
#include "apps/editor/Selection.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Behavior.h"
#include "engine/core/World.h"
#include "engine/core/WorldLoads.h"

namespace {

const char* const title = "Properties";

std::string& RenameBuffer() {
    static std::string buffer;
    return buffer;
}

ImGuiTextFilter& ComponentFilter() {
    static ImGuiTextFilter filter;
    return filter;
}

signed char FirstCharacter(const std::string& name) {
    return name.empty() ? 0 : static_cast<signed char>(name[0]);
}

// Ordered by the first character alone, as a signed 8-bit value.
std::vector<std::string> SortedComponentNames(ComponentManager& components, Entity entity) {
    std::vector<std::string> names;
    for (const rttr::variant* component : components.GetComponents(entity)) {
        names.push_back(component->get_type().get_name().to_string());
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return FirstCharacter(a) < FirstCharacter(b);
    });
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string ShownName(const World& world, Entity entity) {
    const std::string name = world.GetEntityName(entity);
    return name.empty() ? "NoName " + std::to_string(entity.GetID()) : name;
}

}  // namespace

PropertiesWindow::PropertiesWindow() : EditorWindowBlocks("%s", title) {
    Editor::ClearComponentsChanged();
}

void PropertiesWindow::Draw() {
    World& world = Editor::GetWorld();
    if (NeedsRebuild(world)) Rebuild(world);
    if (Editor::GetSelection().empty()) shownEntity = InvalidEntity;
    if (!shownEntity.IsValid()) {
        ImGui::Text("Please select an entity.");
        RenameBuffer().clear();
        return;
    }
    // Everything below is drawn under the entity's id, so equal component and property names of
    // another entity shown later never share the GUI's state (a header's fold, a field's text)
    // with these. Every world read numbers its entities from 0 again, so the id scope holds the
    // read too: an entity of another world, or of this one read again, never shows the folds of
    // the entity that had its id before.
    ImGui::PushID(static_cast<int>(GetWorldLoadCount()));
    ImGui::PushID(static_cast<int>(shownEntity.GetID()));
    ImGui::PushItemFlag(ImGuiItemFlags_NoTabStop, !typedComponent.empty());
    DrawNameLine(world);
    DrawAddComponentMenu(world);
    ImGui::PopItemFlag();
    if (DrawComponents(world)) playModeSeen = Editor::playMode;
    ImGui::PopID();
    ImGui::PopID();
}

bool PropertiesWindow::NeedsRebuild(const World& world) const {
    const Entity selected = Editor::GetSelectedEntity();
    return selected != shownEntity || Editor::playMode != playModeSeen ||
           examined.size() != world.GetComponentManager().GetComponentCount(selected) ||
           Editor::SelectionChanged() || Editor::ComponentsChanged();
}

// The intersection starts afresh from the first selected entity that has components, so a type
// the current selection shares is never missing because an earlier selection lacked it.
void PropertiesWindow::Rebuild(World& world) {
    Editor::ClearSelectionChanged();
    shownEntity = Editor::GetSelectedEntity();
    ComponentManager& components = world.GetComponentManager();
    RenameBuffer() = ShownName(world, shownEntity);
    examined = SortedComponentNames(components, shownEntity);
    shown.clear();
    bool first = true;
    for (const Entity& entity : Editor::GetSelection()) {
        const std::vector<std::string> names = SortedComponentNames(components, entity);
        if (names.empty()) continue;
        if (first) {
            shown = names;
            first = false;
            continue;
        }
        shown.erase(std::remove_if(shown.begin(), shown.end(),
                                   [&](const std::string& name) { return !Contains(names, name); }),
                    shown.end());
    }
    Editor::ClearComponentsChanged();
}

void PropertiesWindow::DrawNameLine(World& world) {
    ImGui::Text("Entity Name: %s", ShownName(world, shownEntity).c_str());
    Editor::DrawString(" ", &RenameBuffer());
    ImGui::SameLine();
    if (ImGui::Button("ChangeName")) {
        world.SetEntityName(shownEntity, RenameBuffer());
        Log(2, "%s", RenameBuffer().c_str());
        Editor::MarkDirty();
    }
}

void PropertiesWindow::DrawAddComponentMenu(World& world) {
    if (ImGui::Button("Add Component")) ImGui::OpenPopup("Component Menu");
    if (!ImGui::BeginPopup("Component Menu")) return;
    ImGui::BeginChild("Component Menu Child", ImVec2(375, 256), false,
                      ImGuiWindowFlags_AlwaysVerticalScrollbar);
    ImGuiTextFilter& filter = ComponentFilter();
    filter.Draw("Component Search");
    const rttr::type behavior = rttr::type::get<Behavior>();
    for (const rttr::type& type : rttr::type::get<Component>().get_derived_classes()) {
        const std::string name = type.get_name().to_string();
        if (type == behavior || Contains(examined, name) || !filter.PassFilter(name.c_str())) {
            continue;
        }
        if (ImGui::Selectable(name.c_str())) {
            // The added component shows from the next frame on: its creation raises the
            // components-changed signal, which rebuilds the lists. A class the store cannot
            // create is logged there and changes nothing.
            if (world.GetComponentManager().AddComponent(name, shownEntity, &world, true)) {
                Editor::MarkDirty();
            }
            filter.Clear();
            ImGui::CloseCurrentPopup();
            break;
        }
    }
    ImGui::EndChild();
    ImGui::EndPopup();
}

bool PropertiesWindow::DrawComponents(World& world) {
    ComponentManager& components = world.GetComponentManager();
    const std::string typedBefore = std::exchange(typedComponent, std::string());
    for (const std::string& typeName : shown) {
        rttr::variant* component = components.GetComponent(typeName, shownEntity);
        if (component == nullptr) continue;
        bool keep = true;
        ImGui::PushItemFlag(ImGuiItemFlags_NoTabStop,
                            !typedBefore.empty() && typeName != typedBefore);
        DrawComponent(typeName, *component, keep);
        ImGui::PopItemFlag();
        if (!keep) {
            components.RemoveComponent(typeName, shownEntity);
            shown = SortedComponentNames(components, shownEntity);
            examined = shown;
            Editor::MarkDirty();
            return false;
        }
    }
    return true;
}

// The GUI notes the active item alive when it is drawn: when that happens inside this component,
// the field being typed into is one of its own.
void PropertiesWindow::DrawComponent(const std::string& typeName, rttr::variant& component,
                                     bool& keep) {
    const ImGuiContext& gui = *ImGui::GetCurrentContext();
    const bool activeSeenBefore = gui.ActiveIdIsAlive != 0;
    if (ImGui::CollapsingHeader(typeName.c_str(), &keep)) {
        Editor::DrawVariant(typeName, component, false);
    }
    const bool typedHere =
        !activeSeenBefore && gui.ActiveIdIsAlive != 0 && gui.ActiveId == gui.InputTextState.ID;
    if (typedHere) typedComponent = typeName;
}

RTTR_REGISTRATION {
    rttr::registration::class_<PropertiesWindow>("PropertiesWindow")(
        Editor::WindowTitleMetadata(title))
        .constructor<>();
}
