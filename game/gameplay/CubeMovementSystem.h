#pragma once

#include "engine/core/System.h"

// Registered so that world files and the editor's systems list can name it; it does nothing.
class CubeMovementSystem : public System {
public:
    CubeMovementSystem(EntityList& entities, World& world);

    RTTR_ENABLE(System)
};
