#pragma once

#include "engine/core/Component.h"

// An entity's turn in degrees about the z axis; positive turns +x toward +y. previous is the value
// at the entity's last model-matrix build, as for Position.
class Rotation : public Component {
public:
    Rotation() = default;
    explicit Rotation(float value) : value(value) {}
    Rotation(const Rotation& other) : Component(other), value(other.value) {}
    // Takes the value only: this component's own last build stays what the change test compares.
    Rotation& operator=(const Rotation& other) {
        value = other.value;
        return *this;
    }

    float value = 0.0f;
    float previous = 0.0f;

    RTTR_ENABLE(Component)
};
