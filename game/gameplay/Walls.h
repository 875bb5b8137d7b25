#pragma once

#include <glm/vec2.hpp>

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
};
