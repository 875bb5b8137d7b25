#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

// A velocity in world units per second.
class Velocity : public Component {
public:
    glm::vec3 value{0.0f, 0.0f, 0.0f};

    RTTR_ENABLE(Component)
};
