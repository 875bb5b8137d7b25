/*
 * Registers a collision-response system under its name and places it at the collision-response
 * order; it defines no update.
 */
#include "game/gameplay/CollisionResolution.h"

#include "engine/core/EntityList.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

CollisionResolution::CollisionResolution(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::CollisionResponse) {}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(CollisionResolution, "CollisionResolution");
}
