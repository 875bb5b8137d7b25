#pragma once

#include "engine/core/System.h"

// Ends a collision step (order 76, after the post-collision events at 74): for every collider the
// contacts of this step become the previous contacts, the contacts are emptied and the collided
// flag cleared.
class CollisionCleanup : public System {
public:
    CollisionCleanup(EntityList& entities, World& world);

    void Update() override;

    RTTR_ENABLE(System)
};
