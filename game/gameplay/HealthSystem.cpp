/*
 * In each collision-response step, walks the entities that have PlayerData, Health and Collider,
 * and lowers the bar's own health whenever the collider reports a contact.
 */
#include "game/gameplay/HealthSystem.h"

#include <iostream>

#include "engine/core/Collider.h"
#include "engine/core/EntityList.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/gameplay/Health.h"
#include "game/gameplay/PlayerData.h"

HealthSystem::HealthSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::CollisionResponse) {}

void HealthSystem::Update() {
    entities->ForEach<PlayerData, Health, Collider>(
        [](Entity, PlayerData*, Health* bar, Collider* collider) {
            if (!collider->collided) return;
            // Truncated toward zero: a positive value drops by one, 0 and below stay.
            bar->health = static_cast<int>(bar->health - 0.5);
            // Printed on every contact, even when the health stays at 0, since 0 - 0.5 truncates
            // back to 0.
            std::cout << "Health : " << bar->health << std::endl;
        });
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(HealthSystem, "HealthSystem");
}
