#include "game/gameplay/CollisionCleanup.h"

#include "engine/core/EntityList.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/core/Collider.h"

CollisionCleanup::CollisionCleanup(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::CollisionCleanup) {}

void CollisionCleanup::Update() {
    entities->ForEach<Collider>([](Entity, Collider* collider) {
        collider->previousContacts = collider->contacts;
        std::deque<Entity>().swap(collider->contacts);
        collider->collided = false;
    });
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(CollisionCleanup, "CollisionCleanup");
}
