#include "game/gameplay/ChaseDetour.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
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

glm::vec2 CentreOf(const CollisionBox& box) {
    return 0.5f * (box.min + box.max);
}

CollisionBox Grown(const CollisionBox& box, glm::vec2 by) {
    return {box.min - by, box.max + by};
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
float WayRound(const CollisionBox& way, float farSide, glm::vec2 from, glm::vec2 aim, int axis,
               float side) {
    const int across = 1 - axis;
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
    const std::optional<CollisionBox> box = BoxOf(world, body);
    if (!box) return velocity;
    const glm::vec2 centre = CentreOf(*box);
    // Measured between box centres; the aim is where the body's position is to go.
    aim += centre - glm::vec2(world.GetComponent<Position>(body)->value);
    if (underWay && IsRound(centre, aim)) Reset();
    if (!underWay) {
        const std::optional<CollisionBox> piece = Walls::Stopping(world, body, velocity, dt);
        if (!piece) return velocity;
        if (!Begin(world, *box, *piece, aim)) return Walls::Slide(world, body, velocity, dt);
    }
    const float speed = glm::length(glm::vec2(velocity));
    // Once past the end, coming back along the far side takes the box off the end again: the
    // detour keeps to that leg rather than turn back to the end it has rounded.
    reachedTheEnd = reachedTheEnd || PastTheEnd(centre);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const glm::vec3 step = Step(centre, speed, velocity.z);
        if (!Walls::Stopping(world, body, step, dt)) return step;
        if (turned) break;
        // That end is shut: the other one.
        direction = -direction;
        turned = true;
        reachedTheEnd = false;
    }
    Reset();
    return std::nullopt;
}

void ChaseDetour::Reset() {
    underWay = false;
    turned = false;
    reachedTheEnd = false;
}

bool ChaseDetour::Begin(const World& world, const CollisionBox& box, const CollisionBox& piece,
                        glm::vec2 aim) {
    // How far the body's box and the piece reach into each other on each axis: the body meets
    // the side on which they reach in least.
    const glm::vec2 depths = glm::min(box.max, piece.max) - glm::max(box.min, piece.min);
    // Met at a corner, off both its sides, the body only clips the piece: a slide takes it past.
    if (depths.x <= 0.0f && depths.y <= 0.0f) return false;
    axis = depths.x < depths.y ? 1 : 0;
    const int across = 1 - axis;
    const glm::vec2 half = 0.5f * (box.max - box.min);
    const glm::vec2 centre = CentreOf(box);
    // Round the whole wall, not the piece that stopped the body: past the piece's end the next
    // piece would stop it again, and the way round that one could lead back. Pieces the body
    // could pass between are one wall.
    const CollisionBox wall =
        Walls::WallOf(world, piece, axis, 2.0f * half[axis] + 2.0f * kClearance);
    // A wall that the line to the aim misses - the aim lies on this side of it - is slid along.
    const CollisionBox touching = Grown(wall, half);
    if (!touching.CrossedBy(centre, OutOf(touching, aim))) return false;
    way = Grown(wall, half + kClearance);
    farDirection = centre[across] < CentreOf(wall)[across] ? 1.0f : -1.0f;
    aim = OutOf(way, aim);
    const float viaLow = WayRound(way, FarSide(), centre, aim, axis, -1.0f);
    const float viaHigh = WayRound(way, FarSide(), centre, aim, axis, 1.0f);
    const bool lowIsNearer = centre[axis] - way.min[axis] < way.max[axis] - centre[axis];
    direction = viaLow < viaHigh || (viaLow == viaHigh && lowIsNearer) ? -1.0f : 1.0f;
    underWay = true;
    turned = false;
    reachedTheEnd = false;
    return true;
}

bool ChaseDetour::IsRound(glm::vec2 centre, glm::vec2 aim) const {
    return !way.CrossedBy(centre, OutOf(way, aim));
}

bool ChaseDetour::PastTheEnd(glm::vec2 centre) const {
    return direction < 0.0f ? centre[axis] < way.min[axis] : centre[axis] > way.max[axis];
}

float ChaseDetour::FarSide() const {
    return farDirection > 0.0f ? way.max[1 - axis] : way.min[1 - axis];
}

bool ChaseDetour::PastTheFarSide(glm::vec2 centre) const {
    return farDirection * (centre[1 - axis] - FarSide()) > 0.0f;
}

// Along the wall to its end, across its end to its far side, and back along that side, as far as
// each is needed: the line to the aim clears the wall at some corner of the way and the detour
// ends there.
glm::vec3 ChaseDetour::Step(glm::vec2 centre, float speed, float z) const {
    glm::vec3 step(0.0f, 0.0f, z);
    if (!reachedTheEnd) {
        step[axis] = direction * speed;
    } else if (!PastTheFarSide(centre)) {
        step[1 - axis] = farDirection * speed;
    } else {
        step[axis] = -direction * speed;
    }
    return step;
}
