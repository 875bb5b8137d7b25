#include "game/gameplay/DrawnShape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "game/gameplay/Hazard.h"
#include "game/gameplay/ObeliskBullet.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// The half length of the box's shadow on a unit axis.
float Reach(glm::vec2 half, glm::vec2 along, glm::vec2 across, glm::vec2 axis) {
    return half.x * std::fabs(glm::dot(along, axis)) + half.y * std::fabs(glm::dot(across, axis));
}

// Separating axes: a turned box and an upright one touch unless their shadows part on one of
// the four sides' directions.
bool TurnedBoxTouches(const DrawnShape& shape, const CollisionBox& box) {
    const float turn = shape.degrees * kRadiansPerDegree;
    const glm::vec2 along(std::cos(turn), std::sin(turn));
    const glm::vec2 across(-along.y, along.x);
    const glm::vec2 boxHalf = 0.5f * (box.max - box.min);
    const glm::vec2 apart = 0.5f * (box.min + box.max) - shape.centre;
    for (const glm::vec2 axis : {glm::vec2(1, 0), glm::vec2(0, 1), along, across}) {
        const float shapeReach = Reach(shape.half, along, across, axis);
        const float boxReach = Reach(boxHalf, {1, 0}, {0, 1}, axis);
        if (std::fabs(glm::dot(apart, axis)) > shapeReach + boxReach) return false;
    }
    return true;
}

}  // namespace

std::optional<DrawnShape> DrawnShape::Of(const World& world, Entity entity) {
    const Position* position = world.GetComponent<Position>(entity);
    if (position == nullptr) return std::nullopt;
    const glm::vec2 centre(position->value);
    const Scale* scale = world.GetComponent<Scale>(entity);
    const glm::vec2 size = scale != nullptr ? glm::abs(glm::vec2(scale->value)) : glm::vec2(1.0f);
    if (world.GetComponent<Hazard>(entity) != nullptr) {
        return DrawnShape{Form::Disc, centre, glm::vec2(Hazard::kDrawnRadius * size.x), 0.0f};
    }
    if (world.GetComponent<ObeliskBullet>(entity) != nullptr) {
        const Rotation* rotation = world.GetComponent<Rotation>(entity);
        return DrawnShape{Form::TurnedBox, centre, 0.5f * size,
                          rotation != nullptr ? rotation->value : 0.0f};
    }
    return std::nullopt;
}

bool DrawnShape::Reaches(const World& world, Entity hurting, Entity struck) {
    const std::optional<DrawnShape> shape = Of(world, hurting);
    const Collider* collider = world.GetComponent<Collider>(struck);
    const Position* position = world.GetComponent<Position>(struck);
    if (!shape || collider == nullptr || position == nullptr) return true;
    CollisionBox box = CollisionBox::Of(*collider, position->value);
    // A pool or a pit lies on the ground: it hurts what stands on it, whose soles are drawn along
    // the bottom edge of its box. The rest of the box is the body rising from them, drawn over the
    // ground behind it: a player passing below a pit, its legs over the pit's picture and its feet
    // clear of it, stands on the floor.
    if (shape->form == Form::Disc) box.max.y = box.min.y;
    return shape->Touches(box);
}

bool DrawnShape::Touches(const CollisionBox& box) const {
    if (form == Form::TurnedBox) return TurnedBoxTouches(*this, box);
    return glm::length(box.Nearest(centre) - centre) <= half.x;
}
