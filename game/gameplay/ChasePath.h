#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/Entity.h"

class World;

// The way a chasing body takes to its aim. With the aim in plain sight - no obstacle in the way of
// the body's box swept along the straight line - the body walks straight at it, sliding along a
// wall whose corner it clips (Walls::Slide); whether the aim is in sight is asked only when an
// obstacle stops a straight step, and at each turn of a path. A straight step that no slide frees
// (the body in the nook of two pieces set corner to corner) asks for a way at once.
// Otherwise it follows a way round the obstacles: a path searched for its box's size over the
// obstacles near it and its aim (WallGrid, PathSearch), whatever shape they make, and walked from
// turning point to turning point. The path is kept while it serves and searched again only when
// the aim has moved by a cell or more, or the body has not reached its next turning point in time
// (another body in the way). When no way is found within the search's reach, the chase is over.
//
// The cost is bounded: each search looks at a bounded number of cells of a bounded window, and all
// chasing bodies together search a few times a frame at most; a body whose turn has not come walks
// on along the path it has, or straight at the aim when it has none. The search's storage is
// shared by every body and kept between searches.
class ChasePath {
public:
    // Cells a search may look at before it gives up, and searches in one frame.
    static constexpr int kSearchBudget = 8000;
    static constexpr int kSearchesPerFrame = 4;

    // The velocity that carries the body on toward the aim (where its position is to go) at the
    // chase's velocity for a step of dt seconds, or nothing when no way leads there.
    std::optional<glm::vec3> Steer(const World& world, Entity body, glm::vec2 aim,
                                   const glm::vec3& velocity, float dt);
    // Forgets the path: the next chase starts afresh.
    void Reset();
    // Whether the last search that found no way gave up for its budget: a way may lie beyond
    // what it could look at, but searching again from the same spots would only fail again.
    bool RanOutOfBudget() const { return ranOutOfBudget; }

private:
    // Whether the path no longer serves: the aim has moved a cell or more since it was searched,
    // or the body is held up on its way to the next turn.
    bool NeedsSearch(glm::vec2 aim) const;
    // Searches a way for the body whose box has the half size from its centre to the aim (both
    // box centres) and starts walking it at the speed; false, with the path forgotten, when there
    // is none within reach.
    bool Search(const World& world, Entity body, glm::vec2 centre, glm::vec2 half, glm::vec2 aim,
                float speed);
    // The step toward the next turning point, or straight at the aim once it shows.
    std::optional<glm::vec3> FollowTurns(const World& world, Entity body, glm::vec2 centre,
                                         glm::vec2 half, glm::vec2 aim, const glm::vec3& velocity,
                                         float dt);
    // Allows the walk to the next turning point from where the body stands.
    void StartLeg(glm::vec2 centre, float speed);

    // The turning points, as positions of the box's centre, and the next one to make for.
    std::vector<glm::vec2> turns;
    std::size_t next = 0;
    bool searched = false;
    bool ranOutOfBudget = false;
    glm::vec2 searchedFor{0.0f};
    float cellSize = 0.0f;
    // The game time by which the next turning point should be reached.
    double legDeadline = 0.0;
};
