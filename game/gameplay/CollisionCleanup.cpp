#include "game/gameplay/CollisionCleanup.h"

#include "engine/core/Collider.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

CollisionCleanup::CollisionCleanup(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::CollisionCleanup) {}

void CollisionCleanup::Update() {
    for (const auto& [entity, collider] : colliders.Of(*world)) {
        // A collider that touched nothing in this step or the last (a wall away from the movers)
        // has nothing to hand on.
        if (collider->contacts.empty() && collider->previousContacts.empty()) {
            collider->collided = false;
            continue;
        }
        // Swapped and cleared rather than copied and replaced: a fresh deque costs two heap
        // allocations per collider every step, and clear keeps the storage for the next step.
        collider->previousContacts.swap(collider->contacts);
        collider->contacts.clear();
        collider->collided = false;
    }
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(CollisionCleanup, "CollisionCleanup");
}
