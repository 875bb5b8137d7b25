#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Collider.h"
#include "engine/core/Entity.h"
#include "engine/core/Position.h"
#include "game/gameplay/Velocity.h"

// One collider entity as the collision step sees it for one step: the components are looked up
// once, so the pair tests only follow pointers. The pointers are valid for that step only.
struct CollisionEntry {
    Position* position = nullptr;
    Collider* collider = nullptr;
    // Null for an entity without a velocity: it takes part as a static box.
    Velocity* velocity = nullptr;
    Entity entity;

    // Where the entity would stand after moving for dt seconds at its velocity.
    glm::vec3 MovedPosition(float dt) const { return position->value + dt * velocity->value; }
    // Whether the entity may be blocked: it moves and is solid.
    bool IsSolidMover() const { return velocity != nullptr && !collider->isTrigger; }
};
