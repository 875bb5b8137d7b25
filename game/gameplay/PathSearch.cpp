#include "game/gameplay/PathSearch.h"

#include <algorithm>
#include <iterator>

#include "game/gameplay/WallGrid.h"

namespace {

// The eight neighbours, the four sides first; a diagonal step only where both cells beside it are
// open.
constexpr glm::ivec2 kNeighbours[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                      {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr std::size_t kRight = 0, kLeft = 1, kUp = 2, kDown = 3;

}  // namespace

void PathSearch::Prepare(int cellCount) {
    const auto count = static_cast<std::size_t>(cellCount);
    if (costs.size() < count) {
        costs.resize(count);
        cameFrom.resize(count);
        stamps.resize(count, 0);
        closed.resize(count);
    }
    // Stamps tell this search's cells from older ones without clearing; when they wrap round,
    // every cell is cleared once.
    if (++search == 0) {
        std::fill(stamps.begin(), stamps.end(), 0);
        search = 1;
    }
    frontier.clear();
    looked = 0;
}

void PathSearch::Reach(int cell, int from, float cost, float estimate) {
    const auto at = static_cast<std::size_t>(cell);
    stamps[at] = search;
    costs[at] = cost;
    cameFrom[at] = from;
    closed[at] = 0;
    frontier.push_back({cost + estimate, cell});
    std::push_heap(frontier.begin(), frontier.end(), Later{});
}

PathSearch::Result PathSearch::Find(const WallGrid& grid, glm::ivec2 start, glm::ivec2 goal,
                                    int budget, std::vector<glm::ivec2>& way) {
    way.clear();
    Prepare(grid.CellCount());
    const int startIndex = grid.IndexOf(start);
    const int goalIndex = grid.IndexOf(goal);
    Reach(startIndex, startIndex, 0.0f, grid.Distance(start, goal));
    while (!frontier.empty()) {
        std::pop_heap(frontier.begin(), frontier.end(), Later{});
        const int index = frontier.back().cell;
        frontier.pop_back();
        const auto at = static_cast<std::size_t>(index);
        // A cell reached again by a shorter way is in the frontier twice: the later copy is stale.
        if (closed[at] != 0) continue;
        closed[at] = 1;
        if (index == goalIndex) {
            TurningPoints(grid, startIndex, goalIndex, way);
            return Result::Found;
        }
        if (++looked > budget) return Result::OverBudget;
        const glm::ivec2 cell = grid.CellOf(index);
        // Each neighbour is asked once: the diagonals read the answers of the sides beside them.
        bool open[std::size(kNeighbours)];
        for (std::size_t neighbour = 0; neighbour < std::size(kNeighbours); ++neighbour) {
            open[neighbour] = grid.IsOpen(cell + kNeighbours[neighbour]);
        }
        for (std::size_t neighbour = 0; neighbour < std::size(kNeighbours); ++neighbour) {
            if (!open[neighbour]) continue;
            const glm::ivec2 offset = kNeighbours[neighbour];
            if (offset.x != 0 && offset.y != 0 &&
                (!open[offset.x > 0 ? kRight : kLeft] || !open[offset.y > 0 ? kUp : kDown])) {
                continue;
            }
            const glm::ivec2 next = cell + offset;
            const int nextIndex = grid.IndexOf(next);
            const float cost = costs[at] + grid.Distance(cell, next);
            if (Seen(nextIndex) && (closed[static_cast<std::size_t>(nextIndex)] != 0 ||
                                    costs[static_cast<std::size_t>(nextIndex)] <= cost)) {
                continue;
            }
            Reach(nextIndex, index, cost, grid.Distance(next, goal));
        }
    }
    return Result::NoWay;
}

// The cells of the way are walked from the start: the next turning point is the farthest cell of
// the way still in sight of the last one.
void PathSearch::TurningPoints(const WallGrid& grid, int start, int goal,
                               std::vector<glm::ivec2>& way) {
    trail.clear();
    for (int index = goal; index != start; index = cameFrom[static_cast<std::size_t>(index)]) {
        trail.push_back(grid.CellOf(index));
    }
    std::reverse(trail.begin(), trail.end());
    glm::ivec2 from = grid.CellOf(start);
    std::size_t next = 0;
    while (next < trail.size()) {
        std::size_t farthest = next;
        for (std::size_t candidate = next + 1; candidate < trail.size(); ++candidate) {
            if (!grid.InSight(from, trail[candidate])) break;
            farthest = candidate;
        }
        way.push_back(trail[farthest]);
        from = trail[farthest];
        next = farthest + 1;
    }
}
