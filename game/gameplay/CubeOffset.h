#pragma once

#include "engine/core/Component.h"

// Registered so that world files can carry it; nothing reads it.
class CubeOffset : public Component {
public:
    float value = 0.0f;

    RTTR_ENABLE(Component)
};
