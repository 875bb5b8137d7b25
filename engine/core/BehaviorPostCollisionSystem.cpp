#include "engine/core/BehaviorPostCollisionSystem.h"

#include <algorithm>
#include <deque>

#include "engine/core/Behavior.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/core/Collider.h"

namespace {

bool Contains(const std::deque<Entity>& contacts, Entity entity) {
    return std::find(contacts.begin(), contacts.end(), entity) != contacts.end();
}

}  // namespace

BehaviorPostCollisionSystem::BehaviorPostCollisionSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::PostCollision) {}

void BehaviorPostCollisionSystem::Update() {
    ComponentManager& components = world->GetComponentManager();
    entities->ForEach<Collider>([&components](Entity entity, Collider* collider) {
        if (collider->contacts.empty() && collider->previousContacts.empty()) return;
        // Copies: a handler may touch this collider's lists (or add colliders) while they run.
        const std::deque<Entity> current = collider->contacts;
        const std::deque<Entity> previous = collider->previousContacts;
        for (Behavior* behavior : components.GetDerivedComponents<Behavior>(entity)) {
            for (Entity other : current) {
                if (!Contains(previous, other)) behavior->OnCollisionEnter(other);
                behavior->OnCollisionStay(other);
            }
            for (Entity other : previous) {
                if (!Contains(current, other)) behavior->OnCollisionExit(other);
            }
        }
    });
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(BehaviorPostCollisionSystem, "BehaviorPostCollisionSystem");
}
