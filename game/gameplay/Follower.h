#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Behavior.h"

// Keeps its entity at "Offset" from the entity named in "Target" (x and y; z is the target's) and
// removes its entity once the target is gone, or, for a knight or the captain, once the enemy's
// dissolve is nearly over. The knight and the captain spawn two each: the stun marker and the
// shadow.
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
    // Own position at the target's, shifted by the offset; nothing when either has no Position.
    void Follow();

    std::string target;
    glm::vec2 offset{0.0f, 0.0f};
    // The text the editor's target field edits before applying it; the game does not read it.
    std::string newTarget;

    RTTR_ENABLE(Behavior)

private:
    bool TargetIsDissolving() const;

    bool active = false;
    Entity targetEntity;
};
