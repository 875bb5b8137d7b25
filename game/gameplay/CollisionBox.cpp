#include "game/gameplay/CollisionBox.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "engine/core/Collider.h"

CollisionBox CollisionBox::Of(const Collider& collider, const glm::vec3& position) {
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
