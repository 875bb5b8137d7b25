#pragma once

#include "engine/core/System.h"

// Turns the contacts that the collision step recorded into collision events (order 74, after the
// collision step at 50 and before the clean-up at 76). For every entity whose collider touches
// something now or touched something in the previous step, each of its behaviours gets, per
// current contact, OnCollisionEnter when the contact is new and then OnCollisionStay; then
// OnCollisionExit for every previous contact that is gone, including the step after the last one.
class BehaviorPostCollisionSystem : public System {
public:
    BehaviorPostCollisionSystem(EntityList& entities, World& world);

    void Update() override;

    RTTR_ENABLE(System)
};
