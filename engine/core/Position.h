#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

// Where an entity stands in the world. previous is the value at the entity's last model-matrix
// build (see UpdateLocalToWorldMatrices): writing value is all a mover has to do, the next build
// finds the change. A copy counts as changed at its first build unless its value is the default.
class Position : public Component {
public:
    Position() = default;
    explicit Position(const glm::vec3& value) : value(value) {}
    Position(const Position& other) : Component(other), value(other.value) {}
    // Takes the value only: this component's own last build stays what the change test compares.
    Position& operator=(const Position& other) {
        value = other.value;
        return *this;
    }

    glm::vec3 value{0.0f};
    glm::vec3 previous{0.0f};

    RTTR_ENABLE(Component)
};
