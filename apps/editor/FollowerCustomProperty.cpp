/*
 * Draws the inspector's editor of a Follower. The retarget field and the Hold Place checkbox
 * always come first. The target's Position and the offset follow only for an active follower whose
 * retarget was not refused, that does not hold its place and does not follow itself. Follow moves
 * the entity only after such an edit or a changed target, and only when the entity has a Position
 * or UITransform.
 */
#include "apps/editor/FollowerCustomProperty.h"

#include <imgui.h>

#include <rttr/registration>

#include "apps/editor/PropertyInspector.h"
#include "apps/editor/RetargetField.h"
#include "engine/core/Position.h"
#include "engine/graphics/UITransform.h"

namespace {

// The target's position and the offset; true when either was edited.
bool DrawPlacement(Follower& follower, Position& targetPosition) {
    bool edited = Editor::DrawVec3(follower.target + "'s Position", &targetPosition.value);
    edited |= Editor::DrawVec2("Offset", &follower.offset);
    // The same offset again, on sliders from -100 to 100.
    edited |= ImGui::SliderFloat("Offset X =", &follower.offset.x, -100.0f, 100.0f, "(%2f)");
    edited |= ImGui::SliderFloat("Offset Y =", &follower.offset.y, -100.0f, 100.0f, "(%2f)");
    return edited;
}

}  // namespace

bool FollowerCustomProperty::DrawProperty(const std::string&, Follower* follower) {
    // Copied before the retarget field, so that a changed name can be noticed afterwards.
    const std::string target = follower->target;
    const Editor::Retarget retarget = Editor::DrawRetargetField(*follower);
    // A follower that holds its place only goes with its target: there is no placement to edit.
    const bool holdPlaceEdited = ImGui::Checkbox("Hold Place", &follower->holdPlace);
    const bool edited = follower->target != target || holdPlaceEdited;
    // If the retarget was refused, the follower is inactive or it holds its place, there is
    // nothing more to draw.
    if (retarget == Editor::Retarget::Refused || !follower->IsActive() || follower->holdPlace) {
        return edited;
    }
    if (follower->FollowsItself()) {
        ImGui::TextDisabled("An entity cannot follow itself: it stays where it is.");
        return edited;
    }

    World& world = Editor::GetWorld();
    Position* targetPosition = world.GetComponent<Position>(follower->GetTargetEntity());
    if (targetPosition == nullptr) {
        ImGui::TextDisabled("%s has no Position to follow.", follower->target.c_str());
        return edited;
    }
    // Kept so that the return value can report an offset edit.
    const glm::vec2 offset = follower->offset;
    const bool placed = DrawPlacement(*follower, *targetPosition);
    if (world.GetComponent<Position>(follower->GetOwner()) == nullptr &&
        world.GetComponent<UITransform>(follower->GetOwner()) == nullptr) {
        ImGui::TextDisabled("This entity has no Position or UITransform: it cannot follow.");
    } else if (placed || retarget == Editor::Retarget::Changed) {
        // Only an edit or a new target moves the entity, so viewing the panel moves nothing.
        follower->Follow();
    }
    return edited || follower->offset != offset;
}

RTTR_REGISTRATION {
    rttr::registration::class_<FollowerCustomProperty>("FollowerCustomProperty")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr);
}
