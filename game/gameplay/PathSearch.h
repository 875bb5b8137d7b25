#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

class WallGrid;

// The shortest way between two open cells of a wall grid (A*, eight neighbours, each step as long
// as the straight line between the cells' middles; a diagonal step only where both cells beside it
// are open, so the way never cuts a corner), found within a budget of cells looked at. The way is
// given as its turning points: each one in sight of the one before (WallGrid::InSight), so a body
// walks straight from one to the next.
//
// The working storage is kept from one search to the next: searches over grids no larger than
// before allocate nothing.
class PathSearch {
public:
    enum class Result { Found, NoWay, OverBudget };

    // Fills way with the turning points after the start, the goal last. NoWay when every cell
    // reachable from the start was looked at; OverBudget when more than the budget would be.
    Result Find(const WallGrid& grid, glm::ivec2 start, glm::ivec2 goal, int budget,
                std::vector<glm::ivec2>& way);
    // How many cells the last search looked at.
    int Looked() const { return looked; }

private:
    struct Open {
        float estimate;
        int cell;
    };
    // The frontier is a heap with the lowest estimate on top. A type of its own, not a function
    // pointer: the heap's comparisons, most of a search's work, are then inlined.
    struct Later {
        bool operator()(const Open& a, const Open& b) const { return a.estimate > b.estimate; }
    };
    void Prepare(int cellCount);
    bool Seen(int cell) const { return stamps[static_cast<std::size_t>(cell)] == search; }
    void Reach(int cell, int from, float cost, float estimate);
    // From the goal back to the start through the cells the search came by, keeping only the
    // corners the body must turn at.
    void TurningPoints(const WallGrid& grid, int start, int goal, std::vector<glm::ivec2>& way);

    std::vector<float> costs;
    std::vector<int> cameFrom;
    std::vector<std::uint32_t> stamps;
    std::vector<std::uint8_t> closed;
    std::vector<Open> frontier;
    std::vector<glm::ivec2> trail;
    std::uint32_t search = 0;
    int looked = 0;
};
