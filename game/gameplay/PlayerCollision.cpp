/*
 * Advances each mover's position by its velocity times the frame's delta time, and holds back any
 * step that would not stay finite.
 */
#include "game/gameplay/PlayerCollision.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/gameplay/MotionLimits.h"
#include "game/gameplay/Velocity.h"

PlayerCollision::PlayerCollision(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::CollisionResponse) {}

void PlayerCollision::Update() {
    const float dt = static_cast<float>(GetDeltaTime());
    for (const auto& [entity, velocity, position] : movers.Of(*world)) {
        // A refused step leaves the position and the velocity untouched, and a later finite step
        // moves the entity again.
        if (!IsFiniteStep(position->value, velocity->value, dt)) {
            RefuseStep(entity, velocity->value);
            continue;
        }
        // Example: a velocity of (4, -2) over a dt of 0.5 moves the entity by (2, -1), while z
        // stays as it was.
        position->value.x += dt * velocity->value.x;
        position->value.y += dt * velocity->value.y;
    }
}

// A body that some value sent off to nowhere stays where it stood; its velocity is said once.
void PlayerCollision::RefuseStep(Entity entity, const glm::vec3& velocity) {
    // insert reports false for an entity already refused, so each entity is logged only once.
    if (!refused.insert(entity).second) return;
    Warning("%s: the velocity (%g, %g) would move it to no number; it stays where it is.",
            world->GetEntityName(entity).c_str(), static_cast<double>(velocity.x),
            static_cast<double>(velocity.y));
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(PlayerCollision, "PlayerCollision");
}
