#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/System.h"

class Behavior;

// Delivers the behaviours' per-frame passes (every Update, then every LateUpdate), their start-up
// pair (Init then Start, behaviour by behaviour) and their Exit. Runs at order 0.
//
// Each walk visits every behaviour of the world exactly once, whatever behaviour classes derive
// from one another, in the order of their classes' lists and, within a list, by ascending entity
// id. A behaviour may add or remove components and entities during a walk: the walk goes over the
// behaviours that existed when it began (removed ones stay alive until the end of the step), so a
// behaviour added during a walk is first visited by the next one.
class BehaviorSystem : public System {
public:
    BehaviorSystem(EntityList& entities, World& world);

    void Init() override;
    void Update() override;
    void Exit() override;

    RTTR_ENABLE(System)

private:
    template <class Operation>
    void Walk(Operation operation);
    void CollectBehaviors(std::vector<Behavior*>& behaviors) const;

    // The behaviours found by the last walk, kept while the component store's layout is unchanged.
    std::vector<Behavior*> visited;
    std::uint64_t visitedGeneration = 0;
    bool visitedValid = false;
    bool walking = false;
};
