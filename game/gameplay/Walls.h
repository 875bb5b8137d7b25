#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/Entity.h"
#include "game/gameplay/CollisionBox.h"

class World;

// The walls of a world: solid boxes that nothing moves and nothing breaks. They stop bodies, and
// what a body cannot pass its blows cannot pass either. A destructible prop is not a wall: it is
// itself what a blow strikes.
class Walls {
public:
    // Whether a wall stands between the point and the nearest point of the box. A wall holding the
    // point itself does not count: a body pressed into one can still fight its way out.
    static bool Between(const World& world, glm::vec2 from, const CollisionBox& to);
    // The velocity a body walking at the given one keeps for a step of dt seconds. A step on both
    // axes that a solid box standing still (a wall or a prop) would stop whole goes on along the
    // one axis it does not stop, the faster one first, so a body slides along a wall past its
    // corner instead of standing at it. Otherwise the velocity is kept as it is, and the collision
    // step decides as ever.
    static glm::vec3 Slide(const World& world, Entity body, const glm::vec3& velocity, float dt);
    // The box of the first solid box standing still (a wall or a prop, in entity order) that would
    // stop the body's step of dt seconds at the velocity, as the collision step decides it; none
    // when the step is free.
    static std::optional<CollisionBox> Stopping(const World& world, Entity body,
                                                const glm::vec3& velocity, float dt);
    // The whole wall that one of its pieces belongs to, as one box. Walls are built of pieces (a
    // row of 8 by 1 walls, of 1 by 1 tiles): the wall is the piece and every solid box standing
    // still in line with it along the axis - across the axis no more than the gap beyond the
    // piece's span - that joins it end to end, or through others, with gaps up to the given one.
    //
    // Every query looks only at the boxes near the body or the wall it asks about: the collision
    // step's broad phase, as its last step left it, tells which those are (walls stand still),
    // and without one every box is tried.
    static CollisionBox WallOf(const World& world, const CollisionBox& piece, int axis, float gap);
};
