#include "engine/core/BehaviorPostCollisionSystem.h"

#include <deque>
#include <unordered_set>

#include "engine/core/Behavior.h"
#include "engine/core/Collider.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

BehaviorPostCollisionSystem::BehaviorPostCollisionSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::PostCollision) {}

void BehaviorPostCollisionSystem::Update() {
    ComponentManager& components = world->GetComponentManager();
    entities->ForEach<Collider>([&components](Entity entity, Collider* collider) {
        if (collider->contacts.empty() && collider->previousContacts.empty()) return;
        // Copies: a handler may touch this collider's lists (or add colliders) while they run.
        // The sets keep the dispatch linear in the contacts: a pile of colliders, each touching
        // all the others, would otherwise cost the cube of its size.
        const std::deque<Entity> current = collider->contacts;
        const std::deque<Entity> previous = collider->previousContacts;
        const std::unordered_set<Entity> currentSet(current.begin(), current.end());
        const std::unordered_set<Entity> previousSet(previous.begin(), previous.end());
        for (Behavior* behavior : components.GetDerivedComponents<Behavior>(entity)) {
            for (Entity other : current) {
                if (previousSet.count(other) == 0) behavior->OnCollisionEnter(other);
                behavior->OnCollisionStay(other);
            }
            for (Entity other : previous) {
                if (currentSet.count(other) == 0) behavior->OnCollisionExit(other);
            }
        }
    });
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(BehaviorPostCollisionSystem, "BehaviorPostCollisionSystem");
}
