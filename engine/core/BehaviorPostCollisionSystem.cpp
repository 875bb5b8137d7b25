#include "engine/core/BehaviorPostCollisionSystem.h"

#include <algorithm>

#include "engine/core/Behavior.h"
#include "engine/core/Collider.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

BehaviorPostCollisionSystem::BehaviorPostCollisionSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::PostCollision) {}

void BehaviorPostCollisionSystem::Update() {
    ComponentManager& components = world->GetComponentManager();
    // Handlers may add or remove components meanwhile; a collider found here stays valid, since
    // components are destroyed only by the removal flush at the end of the world update. Only the
    // noted holders can have a contact to tell of.
    for (Entity entity : world->GetContactLedger().Holders()) {
        Collider* collider = world->GetComponent<Collider>(entity);
        if (collider == nullptr) continue;
        if (collider->contacts.empty() && collider->previousContacts.empty()) continue;
        // Copies: a handler may touch this collider's lists (or add colliders) while they run.
        current.assign(collider->contacts.begin(), collider->contacts.end());
        previous.assign(collider->previousContacts.begin(), collider->previousContacts.end());
        // Worked out once per collider, not per behaviour: the dispatch stays linear in the
        // contacts, which a pile of colliders makes many.
        MarkMissing(current, previous, entered);
        MarkMissing(previous, current, exited);
        for (Behavior* behavior : components.GetDerivedComponents<Behavior>(entity)) {
            for (std::size_t index = 0; index < current.size(); ++index) {
                if (entered[index]) behavior->OnCollisionEnter(current[index]);
                behavior->OnCollisionStay(current[index]);
            }
            for (std::size_t index = 0; index < previous.size(); ++index) {
                if (exited[index]) behavior->OnCollisionExit(previous[index]);
            }
        }
    }
}

void BehaviorPostCollisionSystem::MarkMissing(const std::vector<Entity>& items,
                                              const std::vector<Entity>& others,
                                              std::vector<char>& missing) {
    // The collision step records contacts in ascending order, so the sorts seldom have work to do
    // and the usual case is one walk along both lists.
    sorted.assign(others.begin(), others.end());
    if (!std::is_sorted(sorted.begin(), sorted.end())) std::sort(sorted.begin(), sorted.end());
    missing.resize(items.size());
    if (!std::is_sorted(items.begin(), items.end())) {
        for (std::size_t index = 0; index < items.size(); ++index) {
            missing[index] = !std::binary_search(sorted.begin(), sorted.end(), items[index]);
        }
        return;
    }
    auto other = sorted.begin();
    for (std::size_t index = 0; index < items.size(); ++index) {
        while (other != sorted.end() && *other < items[index]) ++other;
        missing[index] = other == sorted.end() || items[index] < *other;
    }
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(BehaviorPostCollisionSystem, "BehaviorPostCollisionSystem");
}
