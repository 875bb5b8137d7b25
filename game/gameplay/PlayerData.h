#pragma once

#include "engine/core/Component.h"

// The player's walking speed in world units per second. The controller resets it to 0 on every
// Init and turns a 0 into its default speed in its next movement step; an attack sets it to 0.
class PlayerData : public Component {
public:
    float speed = 0.0f;

    RTTR_ENABLE(Component)
};
