/*
 * Builds the do-nothing system at the default order and registers it by name so worlds can list
 * it.
 */
#include "game/gameplay/CubeMovementSystem.h"

#include "engine/core/EntityList.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

CubeMovementSystem::CubeMovementSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Default) {}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(CubeMovementSystem, "CubeMovementSystem");
}
