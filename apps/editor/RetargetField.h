#pragma once

// The target field the health bar and follower editors share: the target's name, a text field for
// another name and "ChangeHost", which makes the entity of that name the target.

#include <imgui.h>
#include <imgui_stdlib.h>

#include "apps/editor/EditorState.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Editor {

enum class Retarget {
    // Not pressed. A target named but not resolved yet was looked up again and, when found, made
    // the component active.
    Kept,
    // The typed name named an entity: it is the target now and the component is active.
    Changed,
    // The typed name named no entity: logged, the component is inactive and its target name kept;
    // the next frame looks that name up again. The caller draws nothing more in this frame.
    Refused,
};

// Component has the strings target and newTarget, and SetTargetEntity, GetTargetEntity and
// SetActive. The text field edits only newTarget, which is no saved value.
template <class Component>
Retarget DrawRetargetField(Component& component) {
    World& world = GetWorld();
    ImGui::Text("Target Entity: %s", component.target.c_str());
    ImGui::InputText(" ", &component.newTarget);
    ImGui::SameLine();
    if (ImGui::Button("ChangeHost")) {
        const Entity entity = world.GetEntityByName(component.newTarget);
        component.SetTargetEntity(entity);
        if (!entity.IsValid()) {
            Log(2, "%s is an invalid Entity, please change target to valid Entity",
                component.newTarget.c_str());
            component.SetActive(false);
            return Retarget::Refused;
        }
        component.target = component.newTarget;
        component.newTarget.clear();
        component.SetActive(true);
        return Retarget::Changed;
    }
    if (!component.target.empty() && !component.GetTargetEntity().IsValid()) {
        const Entity entity = world.GetEntityByName(component.target);
        component.SetTargetEntity(entity);
        if (entity.IsValid()) component.SetActive(true);
    }
    return Retarget::Kept;
}

}  // namespace Editor
