/*
 * Builds boxes from colliders and answers the geometric questions the chase and collision code ask
 * of them: overlap, containment, nearest point, union and whether a segment passes through the
 * inside. Overlaps uses closed bounds while Holds and CrossedBy use strict ones, so boxes that
 * touch collide, yet a path that only grazes an edge is not blocked.
 */
#include "game/gameplay/CollisionBox.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>
#include <utility>

#include "engine/core/Collider.h"

CollisionBox CollisionBox::Of(const Collider& collider, const glm::vec3& position) {
    // Only x and y of the position count; its z is dropped.
    const glm::vec2 centre = glm::vec2(position) + collider.offset;
    const glm::vec2 half = 0.5f * collider.size;
    return {centre - half, centre + half};
}

bool CollisionBox::Overlaps(const CollisionBox& other) const {
    return other.max.x >= min.x && max.x >= other.min.x && other.max.y >= min.y &&
           max.y >= other.min.y;
}

bool CollisionBox::IsNumber() const {
    return !glm::any(glm::isnan(min)) && !glm::any(glm::isnan(max));
}

CollisionBox CollisionBox::Union(const CollisionBox& other) const {
    return {glm::min(min, other.min), glm::max(max, other.max)};
}

glm::vec2 CollisionBox::Nearest(glm::vec2 point) const {
    return glm::clamp(point, min, max);
}

bool CollisionBox::Holds(glm::vec2 point) const {
    return point.x > min.x && point.x < max.x && point.y > min.y && point.y < max.y;
}

// The part of the segment inside the box's open slabs, axis by axis; the segment crosses the box
// when some part of it is inside both.
bool CollisionBox::CrossedBy(glm::vec2 from, glm::vec2 to) const {
    // Enter and leave are fractions along the segment, starting as all of it (0 to 1) and narrowed
    // by each axis's slab.
    float enter = 0.0f;
    float leave = 1.0f;
    const glm::vec2 along = to - from;
    for (int axis = 0; axis < 2; ++axis) {
        if (along[axis] == 0.0f) {
            // A segment parallel to this axis must lie strictly between the slab's bounds: for the
            // box [0,1]², the segment from (1,-1) to (1,2) has from.x = 1, not above 1, so it
            // misses.
            if (!(from[axis] > min[axis] && from[axis] < max[axis])) return false;
            continue;
        }
        float near = (min[axis] - from[axis]) / along[axis];
        float far = (max[axis] - from[axis]) / along[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    // Equal enter and leave means the segment only touches the box at a point, as at a corner, and
    // that counts as no crossing.
    return enter < leave;
}
