#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Collider;

// The axis-aligned box of a collider at a position, as its lower and upper corners. Every overlap
// decision of the collision step and of its broad phase is made on these corners, so both agree to
// the last bit.
struct CollisionBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    // The box centred at (x, y) of position plus the collider's offset, half the size each way.
    static CollisionBox Of(const Collider& collider, const glm::vec3& position);

    // Closed intervals on both axes: boxes touching at an edge or a corner overlap. A comparison
    // with NaN fails, so a box with a NaN corner overlaps nothing.
    bool Overlaps(const CollisionBox& other) const;
    // False when a corner holds a NaN.
    bool IsNumber() const;
    // The smallest box holding both.
    CollisionBox Union(const CollisionBox& other) const;
    // The point of the box nearest to the given one (the point itself when inside).
    glm::vec2 Nearest(glm::vec2 point) const;
    // Whether the point lies strictly inside, off every edge.
    bool Holds(glm::vec2 point) const;
    // Whether the segment passes through the inside of the box: a segment that only runs along an
    // edge or touches a corner does not.
    bool CrossedBy(glm::vec2 from, glm::vec2 to) const;
};
