#include "game/gameplay/ChasePath.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/PathSearch.h"
#include "game/gameplay/WallGrid.h"
#include "game/gameplay/Walls.h"

namespace {

// How far round the body and its aim the search looks for a way: far enough to go round the end
// of a wall as long as a level's longest (the shipped "Wall" is four pieces of 8) when both stand
// by its middle.
constexpr float kReach = 24.0f;
// Cells along each side of the search's window at most.
constexpr int kMaxCells = 192;
// How far from the aim's cell, in cells, a search looks for an open one when a body there would
// stand in a wall (a player pressed against it).
constexpr int kGoalSnap = 6;
// The same for the body's own cell, when it stands in an obstacle.
constexpr int kStartSnap = 4;
// A turning point is reached within this part of a cell.
constexpr float kArrival = 0.25f;
// A leg may take this many times its walk, and this much more, before the body counts as held up.
constexpr float kLegSlack = 2.0f;
constexpr double kLegGrace = 0.5;

// What every chasing body shares: one search at a time, its storage kept.
struct SearchStore {
    WallGrid grid;
    PathSearch search;
    std::vector<CollisionBox> obstacles;
    std::vector<glm::ivec2> cells;
    double frame = -1.0;
    int searchesThisFrame = 0;
};

SearchStore& Store() {
    static SearchStore store;
    return store;
}

// Whether a search is left this frame, and if so it is taken. Frames are told apart by the game
// time: while it stands still nothing moves, and no path needs searching.
bool TakeSearch() {
    SearchStore& store = Store();
    if (store.frame != GetTotalTime()) {
        store.frame = GetTotalTime();
        store.searchesThisFrame = 0;
    }
    if (store.searchesThisFrame >= ChasePath::kSearchesPerFrame) return false;
    ++store.searchesThisFrame;
    return true;
}

bool IsFinite(glm::vec2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// Whether the body's box, its half size about the centre, can go straight to the aim: the line
// between the centres crosses no obstacle grown by that half size.
bool InPlainSight(const World& world, Entity body, glm::vec2 centre, glm::vec2 half,
                  glm::vec2 aim) {
    std::vector<CollisionBox>& obstacles = Store().obstacles;
    const CollisionBox swept{glm::min(centre, aim) - half, glm::max(centre, aim) + half};
    Walls::ObstaclesNear(world, body, swept, obstacles);
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const CollisionBox& obstacle) {
        return CollisionBox{obstacle.min - half, obstacle.max + half}.CrossedBy(centre, aim);
    });
}

// The window round the body and its aim: its cells half the body's smaller side, or larger, up to
// the whole side, so the window reaches round both; beyond that it is cut short about the body,
// and the search makes for the edge nearest the aim, to search on from there.
CollisionBox WindowFor(glm::vec2 centre, glm::vec2 aim, glm::vec2 half, float& cellSize) {
    const glm::vec2 low = glm::min(centre, aim) - kReach;
    const glm::vec2 high = glm::max(centre, aim) + kReach;
    const float extent = std::max(high.x - low.x, high.y - low.y);
    const float smaller = std::min(half.x, half.y);
    cellSize = std::clamp(extent / static_cast<float>(kMaxCells), smaller, 2.0f * smaller);
    const float reach = 0.5f * cellSize * static_cast<float>(kMaxCells);
    return {glm::max(low, centre - reach), glm::min(high, centre + reach)};
}

}  // namespace

std::optional<glm::vec3> ChasePath::Steer(const World& world, Entity body, glm::vec2 aim,
                                          const glm::vec3& velocity, float dt) {
    const Position* position = world.GetComponent<Position>(body);
    const Collider* collider = world.GetComponent<Collider>(body);
    if (position == nullptr || collider == nullptr) return velocity;
    const CollisionBox box = CollisionBox::Of(*collider, position->value);
    const glm::vec2 centre = 0.5f * (box.min + box.max);
    const glm::vec2 half = 0.5f * (box.max - box.min);
    // Measured between box centres; the aim is where the body's position is to go.
    aim += centre - glm::vec2(position->value);
    const float speed = glm::length(glm::vec2(velocity));
    // A body of no size has no cells to search in; one at no place, none to walk them from.
    if (!IsFinite(centre) || !IsFinite(aim) || !(std::min(half.x, half.y) > 0.0f) ||
        !(speed > 0.0f) || !std::isfinite(speed) || !(dt > 0.0f)) {
        return Walls::Slide(world, body, velocity, dt);
    }
    if (!searched) {
        // Walking straight at the aim: only a step that an obstacle stops asks whether one
        // stands in the way, or the body merely clipped a corner. A step that no slide frees
        // (a body in the nook of two pieces set corner to corner) asks for a way at once.
        if (!Walls::Stops(world, body, velocity, dt)) return velocity;
        const glm::vec3 slid = Walls::Slide(world, body, velocity, dt);
        if (slid != velocity && InPlainSight(world, body, centre, half, aim)) return slid;
        if (!TakeSearch()) return slid;
        if (!Search(world, body, centre, half, aim, speed)) return std::nullopt;
    } else if (NeedsSearch(aim) && TakeSearch()) {
        if (InPlainSight(world, body, centre, half, aim)) {
            Reset();
            return Walls::Slide(world, body, velocity, dt);
        }
        if (!Search(world, body, centre, half, aim, speed)) return std::nullopt;
    }
    return FollowTurns(world, body, centre, half, aim, velocity, dt);
}

std::optional<glm::vec3> ChasePath::FollowTurns(const World& world, Entity body, glm::vec2 centre,
                                                glm::vec2 half, glm::vec2 aim,
                                                const glm::vec3& velocity, float dt) {
    const float speed = glm::length(glm::vec2(velocity));
    bool turned = false;
    while (next < turns.size() && glm::distance(centre, turns[next]) <= kArrival * cellSize) {
        ++next;
        StartLeg(centre, speed);
        turned = true;
    }
    // At each turn the aim may have come in sight: the rest of the way is straight.
    if (turned && InPlainSight(world, body, centre, half, aim)) {
        Reset();
        return Walls::Slide(world, body, velocity, dt);
    }
    // Past the last turn the aim is made for straight on.
    if (next >= turns.size()) return Walls::Slide(world, body, velocity, dt);
    const glm::vec2 toTurn = turns[next] - centre;
    const float distance = glm::length(toTurn);
    // A long frame ends the step at the turn rather than carrying the body past it into a wall.
    const glm::vec2 step = toTurn / distance * std::min(speed, distance / dt);
    return Walls::Slide(world, body, glm::vec3(step, velocity.z), dt);
}

void ChasePath::Reset() {
    turns.clear();
    next = 0;
    searched = false;
}

bool ChasePath::NeedsSearch(glm::vec2 aim) const {
    return glm::distance(aim, searchedFor) >= cellSize || GetTotalTime() > legDeadline;
}

bool ChasePath::Search(const World& world, Entity body, glm::vec2 centre, glm::vec2 half,
                       glm::vec2 aim, float speed) {
    SearchStore& store = Store();
    const CollisionBox window = WindowFor(centre, aim, half, cellSize);
    Walls::ObstaclesNear(world, body, window, store.obstacles);
    WallGrid& grid = store.grid;
    grid.Build(window, cellSize, kMaxCells, half, store.obstacles);
    searched = true;
    searchedFor = aim;
    turns.clear();
    next = 0;
    ranOutOfBudget = false;
    glm::ivec2 start, goal;
    if (!grid.NearestOpen(grid.CellAt(centre), kStartSnap, start) ||
        !grid.NearestOpen(grid.CellAt(aim), kGoalSnap, goal)) {
        Reset();
        return false;
    }
    const PathSearch::Result result =
        store.search.Find(grid, start, goal, kSearchBudget, store.cells);
    if (result != PathSearch::Result::Found) {
        Reset();
        ranOutOfBudget = result == PathSearch::Result::OverBudget;
        return false;
    }
    for (const glm::ivec2 cell : store.cells) turns.push_back(grid.MiddleOf(cell));
    StartLeg(centre, speed);
    return true;
}

void ChasePath::StartLeg(glm::vec2 centre, float speed) {
    const float walk = next < turns.size() ? glm::distance(centre, turns[next]) / speed : 0.0f;
    legDeadline = GetTotalTime() + kLegSlack * walk + kLegGrace;
}
