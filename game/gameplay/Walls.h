#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Entity.h"
#include "game/gameplay/CollisionBox.h"

class World;

// The walls of a world: solid boxes that nothing moves and nothing breaks. They stop bodies, and
// what a body cannot pass its blows cannot pass either. A destructible prop is not a wall: it is
// itself what a blow strikes.
//
// Every query looks only at the boxes near the body or the area it asks about: the collision
// step's broad phase, as its last step left it, tells which those are (walls stand still), and
// without one every box is tried.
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
    // Whether a solid box standing still (a wall or a prop) stops the body's step of dt seconds at
    // the velocity.
    static bool Stops(const World& world, Entity body, const glm::vec3& velocity, float dt);
    // Fills boxes with the box of every solid box standing still (a wall or a prop) that overlaps
    // the area, but the body's own; the vector is emptied first and keeps its storage.
    static void ObstaclesNear(const World& world, Entity body, const CollisionBox& area,
                              std::vector<CollisionBox>& boxes);
};
