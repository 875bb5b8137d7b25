#include "engine/core/BehaviorSystem.h"

#include "engine/core/Behavior.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

BehaviorSystem::BehaviorSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Default) {}

void BehaviorSystem::Init() {
    Walk([](Behavior& behavior) {
        behavior.Init();
        behavior.Start();
    });
}

void BehaviorSystem::Update() {
    Walk([](Behavior& behavior) { behavior.Update(); });
    Walk([](Behavior& behavior) { behavior.LateUpdate(); });
}

void BehaviorSystem::Exit() {
    Walk([](Behavior& behavior) { behavior.Exit(); });
}

template <class Operation>
void BehaviorSystem::Walk(Operation operation) {
    // A walk started from inside another (a behaviour driving this system itself) must not rebuild
    // the list the outer walk is going over.
    if (walking) {
        std::vector<Behavior*> behaviors;
        CollectBehaviors(behaviors);
        for (Behavior* behavior : behaviors) operation(*behavior);
        return;
    }
    const std::uint64_t generation = ComponentList::LayoutGeneration();
    if (!visitedValid || generation != visitedGeneration) {
        visited.clear();
        CollectBehaviors(visited);
        visitedGeneration = generation;
        visitedValid = true;
    }
    walking = true;
    struct Leave {
        bool& walking;
        ~Leave() { walking = false; }
    } leave{walking};
    // Components are only destroyed by the removal flush at the end of the step, so every pointer
    // gathered above stays valid for the whole walk.
    for (Behavior* behavior : visited) operation(*behavior);
}

void BehaviorSystem::CollectBehaviors(std::vector<Behavior*>& behaviors) const {
    ComponentList* root = world->GetComponentManager().GetComponentList<Behavior>();
    if (root == nullptr || !root->HasDerivedLists()) return;
    const auto collect = [&behaviors](const ComponentList& list) {
        for (Entity entity : list.GetEntities()) {
            behaviors.push_back(static_cast<Behavior*>(list.GetObject(entity)));
        }
    };
    collect(*root);
    for (const ComponentList* list : root->GetDerivedLists()) collect(*list);
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(BehaviorSystem, "BehaviorSystem");
}
