#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/graphics/Color.h"

// One live particle of an emitter, in world space. Held by value in its emitter's list, oldest
// first. z is the emitter's z at birth and never changes; velocity and acceleration act in x and y.
struct Particle {
    glm::dvec2 size{0.0};
    glm::dvec2 growth{0.0};
    glm::vec3 position{0.0f};
    Graphics::Color colour;
    glm::vec2 velocity{0.0f};  // world units per second
    glm::vec2 acceleration{0.0f};
    double lifetime = 0.0;  // seconds left
};
