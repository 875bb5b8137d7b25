#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/Entity.h"

class World;

// The way round a wall that stops a chase. Walls::Slide carries a chasing body past a corner it
// clips, along the axis that still goes toward its target; a wall met square across the way - its
// side, or the short end of a long wall, with no free axis leading on - would leave the body
// walking in place for as long as its target stays behind the wall. The detour walks along the
// wall's side, at the chase's speed, to the end with the shorter way round to the target and just
// past it, where the chase goes on. The wall is the whole of it, whatever pieces it is built of
// (Walls::WallOf). An end that is shut (the body cannot walk on along the side) turns the detour
// to the other end; with both shut the chase is given up. Deterministic: it depends only on where
// the body, the target and the walls are.
class ChaseDetour {
public:
    // The velocity that carries the body on toward the aim at the chase's velocity for a step of
    // dt seconds, or nothing when the way is shut both ways round.
    std::optional<glm::vec3> Steer(const World& world, Entity body, glm::vec2 aim,
                                   const glm::vec3& velocity, float dt);
    // Forgets a detour under way: the next chase starts afresh.
    void Reset();

private:
    // Starts going round the wall that stops the step along the velocity's faster axis; false
    // when that step is free.
    bool Begin(const World& world, Entity body, glm::vec2 aim, const glm::vec3& velocity, float dt);
    // Whether the body's box lies wholly past the wall's end it is heading for.
    bool PastTheEnd(const World& world, Entity body) const;

    bool underWay = false;
    bool turned = false;
    // The axis the detour walks along (0 for x, 1 for y) and which way: +1 or -1.
    int axis = 0;
    float direction = 1.0f;
    // The whole wall's extent along that axis.
    float wallMin = 0.0f;
    float wallMax = 0.0f;
};
