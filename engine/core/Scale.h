#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

// An entity's scale along x, y and z. previous is the value at the entity's last model-matrix
// build, as for Position.
class Scale : public Component {
public:
    Scale() = default;
    explicit Scale(const glm::vec3& value) : value(value) {}
    Scale(const Scale& other) : Component(other), value(other.value) {}
    // Takes the value only: this component's own last build stays what the change test compares.
    Scale& operator=(const Scale& other) {
        value = other.value;
        return *this;
    }

    glm::vec3 value{1.0f};
    glm::vec3 previous{1.0f};

    RTTR_ENABLE(Component)
};
