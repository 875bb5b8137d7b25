#pragma once

#include "engine/core/System.h"

// The system that worlds with breakable props list (order 0). The props act through their own
// behaviours, so it has nothing of its own to do.
class DestroyableObjectSystem : public System {
public:
    DestroyableObjectSystem(EntityList& entities, World& world);

    RTTR_ENABLE(System)
};
