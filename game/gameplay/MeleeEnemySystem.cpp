/*
 * Holds the entities that carry MeleeEnemy in a filter that Init fills.
 */
#include "game/gameplay/MeleeEnemySystem.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/gameplay/MeleeEnemy.h"

MeleeEnemySystem::MeleeEnemySystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Default),
      meleeEnemies(entities.GetComponentManager(), false) {}

void MeleeEnemySystem::Init() {
    meleeEnemies = entities->Filter<MeleeEnemy>();
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(MeleeEnemySystem, "MeleeEnemySystem");
}
