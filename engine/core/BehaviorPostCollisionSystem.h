#pragma once

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/System.h"

class Collider;

// Turns the contacts that the collision step recorded into collision events (order 74, after the
// collision step at 50 and before the clean-up at 76). For every entity whose collider touches
// something now or touched something in the previous step, each of its behaviours gets, per
// current contact, OnCollisionEnter when the contact is new and then OnCollisionStay; then
// OnCollisionExit for every previous contact that is gone, including the step after the last one.
class BehaviorPostCollisionSystem : public System {
public:
    BehaviorPostCollisionSystem(EntityList& entities, World& world);

    void Update() override;

private:
    // Sets missing[i] when items[i] is not among others.
    void MarkMissing(const std::vector<Entity>& items, const std::vector<Entity>& others,
                     std::vector<char>& missing);

    // Scratch kept between steps: one collider's lists and what changed between them. A pile of
    // colliders, each touching all the others, would otherwise allocate for every contact.
    std::vector<Entity> current;
    std::vector<Entity> previous;
    std::vector<Entity> sorted;
    std::vector<char> entered;
    std::vector<char> exited;

    RTTR_ENABLE(System)
};
