#pragma once

#include "engine/core/System.h"

// A collision-response system that worlds list; blocking happens in the collision step and moving
// in PlayerCollision, so it has nothing of its own to do.
class CollisionResolution : public System {
public:
    CollisionResolution(EntityList& entities, World& world);

    RTTR_ENABLE(System)
};
