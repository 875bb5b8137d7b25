#include "game/gameplay/CollisionCleanup.h"

#include "engine/core/Collider.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

CollisionCleanup::CollisionCleanup(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::CollisionCleanup) {}

void CollisionCleanup::Update() {
    // Only the colliders the collision step noted hold contacts; every other one's lists are
    // empty and its flag clear already.
    ContactLedger& ledger = world->GetContactLedger();
    for (Entity entity : ledger.Holders()) {
        Collider* collider = world->GetComponent<Collider>(entity);
        if (collider == nullptr) continue;
        // Swapped and cleared rather than copied and replaced: a fresh deque costs two heap
        // allocations per collider every step, and clear keeps the storage for the next step.
        collider->previousContacts.swap(collider->contacts);
        collider->contacts.clear();
        collider->collided = false;
    }
    ledger.EndStep();
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(CollisionCleanup, "CollisionCleanup");
}
