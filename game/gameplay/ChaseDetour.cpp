#include "game/gameplay/ChaseDetour.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/Walls.h"

namespace {

// How far past a wall's end the body's box goes before the chase goes on: clear of the corner,
// so that the step past it does not clip it again.
constexpr float kClearance = 0.1f;

std::optional<CollisionBox> BoxOf(const World& world, Entity body) {
    const Position* position = world.GetComponent<Position>(body);
    const Collider* collider = world.GetComponent<Collider>(body);
    if (position == nullptr || collider == nullptr) return std::nullopt;
    return CollisionBox::Of(*collider, position->value);
}

// The step along one axis only, at the velocity's speed on it.
glm::vec3 AlongAxis(const glm::vec3& velocity, int axis) {
    glm::vec3 step(0.0f, 0.0f, velocity.z);
    step[axis] = velocity[axis];
    return step;
}

// The nearest point to the aim where the body's box centre can stand outside the way box: the
// aim itself unless a body there would overlap the wall (a player pressed against the wall's far
// side).
glm::vec2 OutOf(const CollisionBox& way, glm::vec2 aim) {
    if (!way.Holds(aim)) return aim;
    const float toEdge[4] = {aim.x - way.min.x, way.max.x - aim.x, aim.y - way.min.y,
                             way.max.y - aim.y};
    int nearest = 0;
    for (int edge = 1; edge < 4; ++edge) {
        if (toEdge[edge] < toEdge[nearest]) nearest = edge;
    }
    glm::vec2 out = aim;
    const int axis = nearest / 2;
    out[axis] = nearest % 2 == 0 ? way.min[axis] : way.max[axis];
    return out;
}

// The length of the way from a body's box centre to the aim round the wall's end on the given
// side of the axis (-1 its low end, +1 its high), where the centre keeps out of the way box: the
// wall grown by half the body and the clearance. The way runs from corner to corner of that box
// until the aim shows past it.
float WayRound(const CollisionBox& wall, const CollisionBox& way, glm::vec2 from, glm::vec2 aim,
               int axis, float side) {
    const int across = 1 - axis;
    const float farSide = from[across] < 0.5f * (wall.min[across] + wall.max[across])
                              ? way.max[across]
                              : way.min[across];
    glm::vec2 corners[3] = {from, from, from};
    corners[0][axis] = side < 0.0f ? way.min[axis] : way.max[axis];
    corners[1] = corners[0];
    corners[1][across] = farSide;
    corners[2] = corners[1];
    corners[2][axis] = side < 0.0f ? way.max[axis] : way.min[axis];
    float length = 0.0f;
    glm::vec2 at = from;
    for (const glm::vec2& corner : corners) {
        if (!way.CrossedBy(at, aim)) break;
        length += glm::distance(at, corner);
        at = corner;
    }
    return length + glm::distance(at, aim);
}

}  // namespace

std::optional<glm::vec3> ChaseDetour::Steer(const World& world, Entity body, glm::vec2 aim,
                                            const glm::vec3& velocity, float dt) {
    if (!Walls::Stopping(world, body, velocity, dt)) {
        Reset();
        return velocity;
    }
    if (underWay && PastTheEnd(world, body)) Reset();
    if (!underWay && !Begin(world, body, aim, velocity, dt)) {
        return Walls::Slide(world, body, velocity, dt);
    }
    const float speed = glm::length(velocity);
    for (int attempt = 0; attempt < 2; ++attempt) {
        glm::vec3 step(0.0f, 0.0f, velocity.z);
        step[axis] = direction * speed;
        if (!Walls::Stopping(world, body, step, dt)) return step;
        if (turned) break;
        // That end is shut: the other one.
        direction = -direction;
        turned = true;
    }
    Reset();
    return std::nullopt;
}

void ChaseDetour::Reset() {
    underWay = false;
    turned = false;
}

bool ChaseDetour::Begin(const World& world, Entity body, glm::vec2 aim, const glm::vec3& velocity,
                        float dt) {
    // The axis Walls::Slide tries first; while its step is free, sliding goes on toward the aim.
    const int faster = std::fabs(velocity.y) > std::fabs(velocity.x) ? 1 : 0;
    const std::optional<CollisionBox> piece =
        Walls::Stopping(world, body, AlongAxis(velocity, faster), dt);
    const std::optional<CollisionBox> box = BoxOf(world, body);
    if (!piece || !box) return false;
    axis = 1 - faster;
    const glm::vec2 size = box->max - box->min;
    // Round the whole wall, not the piece that stopped the body: past the piece's end the next
    // piece would stop it again, and the way round that one could lead back.
    const CollisionBox wall = Walls::WallOf(world, *piece, axis, size[axis] + 2.0f * kClearance);
    wallMin = wall.min[axis];
    wallMax = wall.max[axis];
    // Measured between box centres; the aim is where the body's position is to go.
    const glm::vec2 centre = 0.5f * (box->min + box->max);
    aim += centre - glm::vec2(world.GetComponent<Position>(body)->value);
    CollisionBox way = wall;
    way.min -= 0.5f * size + kClearance;
    way.max += 0.5f * size + kClearance;
    aim = OutOf(way, aim);
    const float viaLow = WayRound(wall, way, centre, aim, axis, -1.0f);
    const float viaHigh = WayRound(wall, way, centre, aim, axis, 1.0f);
    const bool lowIsNearer = centre[axis] - way.min[axis] < way.max[axis] - centre[axis];
    direction = viaLow < viaHigh || (viaLow == viaHigh && lowIsNearer) ? -1.0f : 1.0f;
    underWay = true;
    turned = false;
    return true;
}

bool ChaseDetour::PastTheEnd(const World& world, Entity body) const {
    const std::optional<CollisionBox> box = BoxOf(world, body);
    if (!box) return true;
    return direction < 0.0f ? box->max[axis] < wallMin - kClearance
                            : box->min[axis] > wallMax + kClearance;
}
