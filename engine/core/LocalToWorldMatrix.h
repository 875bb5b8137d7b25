#pragma once

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"

// The model matrix the drawing code reads: translation · rotation · scale of the entity's own
// Position, Rotation and Scale (there is no parenting). Only UpdateLocalToWorldMatrices writes it.
class LocalToWorldMatrix : public Component {
public:
    glm::mat4 matrix{1.0f};

    RTTR_ENABLE(Component)
};
