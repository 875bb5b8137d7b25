/*
 * Builds the empty system at the default order and registers it under the name that worlds use to
 * list it.
 */
#include "game/gameplay/DestroyableObjectSystem.h"

#include "engine/core/EntityList.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

DestroyableObjectSystem::DestroyableObjectSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Default) {}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(DestroyableObjectSystem, "DestroyableObjectSystem");
}
