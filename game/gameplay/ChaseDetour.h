#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/Entity.h"
#include "game/gameplay/CollisionBox.h"

class World;

// The way round a wall that stands between a chasing body and its aim. A step that a wall stops
// at a corner the body merely clips goes on along the axis that still leads to the aim
// (Walls::Slide); a wall truly in the way - the line from the body to its aim runs through it,
// the body's box grown by half the body - is gone round instead. The detour walks along the
// wall's side, at the chase's speed, to the end with the shorter way round to the aim and just
// past it, then across, past the wall's side, until the line to the aim runs clear of the wall;
// then the chase goes on. The wall is the whole of it, whatever pieces it is built of
// (Walls::WallOf), and the detour keeps to the end it chose until it is round: a step toward the
// aim that happens to be free on the way does not turn it back. An end that is shut (the body
// cannot walk on) turns the detour to the other end; with both shut the chase is given up.
// Deterministic: it depends only on where the body, the aim and the walls are.
class ChaseDetour {
public:
    // The velocity that carries the body on toward the aim at the chase's velocity for a step of
    // dt seconds, or nothing when the way is shut both ways round.
    std::optional<glm::vec3> Steer(const World& world, Entity body, glm::vec2 aim,
                                   const glm::vec3& velocity, float dt);
    // Forgets a detour under way: the next chase starts afresh.
    void Reset();

private:
    // Starts going round the wall of the piece that stops the step, when it stands between the
    // box and the aim (both measured at the box's centre); false otherwise.
    bool Begin(const World& world, const CollisionBox& box, const CollisionBox& piece,
               glm::vec2 aim);
    // Whether the detour is over: the line from the box's centre to the aim runs clear of the
    // wall, or the box has gone round the wall's end and past its side.
    bool IsRound(glm::vec2 centre, glm::vec2 aim) const;
    // Whether the box's centre has gone past the wall's end it is heading for, and past the wall's
    // far side (the side away from where the detour began).
    bool PastTheEnd(glm::vec2 centre) const;
    bool PastTheFarSide(glm::vec2 centre) const;
    float FarSide() const;
    // The step of the detour, at the speed, from where the box's centre stands.
    glm::vec3 Step(glm::vec2 centre, float speed, float z) const;

    bool underWay = false;
    bool turned = false;
    // Whether the box has gone past the end the detour heads for.
    bool reachedTheEnd = false;
    // The axis the detour walks along (0 for x, 1 for y) and which way: +1 or -1.
    int axis = 0;
    float direction = 1.0f;
    // Which way across the axis the far side lies: +1 or -1.
    float farDirection = 1.0f;
    // Where the box's centre must keep out of to stay clear of the wall: the whole wall grown by
    // half the body and a clearance.
    CollisionBox way;
};
