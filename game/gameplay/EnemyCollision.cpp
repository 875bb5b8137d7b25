/*
 * Keeps the enemy kill count on the world's own EnemyCollision system, found by its registered
 * type, so each static call acts on whichever world it is given.
 */
#include "game/gameplay/EnemyCollision.h"

#include "engine/core/EntityList.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

EnemyCollision::EnemyCollision(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::CollisionResponse) {}

EnemyCollision* EnemyCollision::Find(const World& world) {
    return static_cast<EnemyCollision*>(world.GetSystem(rttr::type::get<EnemyCollision>()));
}

void EnemyCollision::RecordKill(World& world) {
    // With no such system in the world the kill is dropped, and GetKillCount then reads 0.
    if (EnemyCollision* system = Find(world)) ++system->killCount;
}

int EnemyCollision::GetKillCount(const World& world) {
    const EnemyCollision* system = Find(world);
    return system != nullptr ? system->killCount : 0;
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(EnemyCollision, "EnemyCollision");
}
