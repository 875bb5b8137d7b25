#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Behavior.h"

// Keeps its entity at "Offset" from the entity named in "Target" (x and y; z is the target's) and
// removes its entity once the target is gone, or, for a knight or the captain, once the enemy's
// dissolve is nearly over. The knight and the captain spawn two each: the stun marker and the
// shadow. On an interface entity (one with a UITransform) it keeps the element where the interface
// is drawn over that point of the world, so a knight's health bar and its frame ride over its head,
// and removes it as soon as the enemy falls (its health gone, or its death begun); a health bar is
// moved through its rest place, keeping its left end where the full bar's is. With "Hold Place" the
// entity stays where its file puts it and only goes as a follower goes: a boss's health bar and
// frame along the top of the screen leave with the boss. A "Target" that names no entity, or the
// follower's own entity, is logged once and leaves the entity where it is. An "Offset" that is no
// number is refused for (0, 0), one beyond kMaxWorldLength held there (said once).
class Follower : public Behavior {
public:
    void Init() override;
    void Update() override;

    // Once valid, this is what the follower tracks, whatever "Target" says.
    void SetTargetEntity(Entity entity) { targetEntity = entity; }
    Entity GetTargetEntity() const { return targetEntity; }
    // Only Init and the editor's inspector make a follower active.
    void SetActive(bool value) { active = value; }
    bool IsActive() const { return active; }
    // Own position at the target's, shifted by the offset, and an own interface element over that
    // point; nothing when the follower holds its place, or the target has no Position or is the
    // follower's own entity.
    void Follow();
    // The editor may set the follower's own entity as its target: such a follower stays put.
    bool FollowsItself() const { return targetEntity.IsValid() && targetEntity == owner; }

    std::string target;
    glm::vec2 offset{0.0f, 0.0f};
    bool holdPlace = false;
    // The text the editor's target field edits before applying it; the game does not read it.
    std::string newTarget;

    RTTR_ENABLE(Behavior)

private:
    bool TargetIsDissolving() const;
    bool OnInterface() const;
    bool TargetHasFallen() const;
    // Logs that "Target" cannot be followed, once for each name.
    void ReportUnfollowable(const char* why);
    void FollowOnInterface(glm::vec2 place);

    bool active = false;
    Entity targetEntity;
    std::string reportedTarget;
};
