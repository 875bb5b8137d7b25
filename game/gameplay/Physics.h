#pragma once

#include "engine/core/Component.h"
#include "engine/core/Position.h"
#include "game/gameplay/Velocity.h"

// A position and a velocity kept together; no system moves it.
class Physics : public Component {
public:
    Position position;
    Velocity velocity;

    RTTR_ENABLE(Component)
};
