#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "game/gameplay/CollisionBox.h"

// Where a body's centre may stand in a window of the world: a grid of square cells, each open
// when a body of the given half size centred on the cell's middle keeps clear of every obstacle
// box, shut otherwise. The obstacles are grown by the body's half size (and a clearance), so the
// body is a point on the grid. A grown obstacle is at least the body's full smaller side thick and
// the cells are at most that, so no obstacle lies between two neighbouring open cells.
//
// The storage is kept from one build to the next: a grid of the same size or smaller allocates
// nothing.
class WallGrid {
public:
    // How far the body keeps from every obstacle beyond touching it.
    static constexpr float kClearance = 0.05f;

    // Lays cells of the size over the window (its low corner the first cell's corner, as many
    // cells as cover it, at most maxCells along an axis) and shuts those a body of the half size
    // would overlap an obstacle from. Obstacles holding a NaN are left out.
    void Build(const CollisionBox& window, float cellSize, int maxCells, glm::vec2 half,
               const std::vector<CollisionBox>& obstacles);

    int Width() const { return width; }
    int Height() const { return height; }
    int CellCount() const { return width * height; }
    float CellSize() const { return cellSize; }
    // The cell that holds the point, clamped into the grid.
    glm::ivec2 CellAt(glm::vec2 point) const;
    glm::vec2 MiddleOf(glm::ivec2 cell) const;
    bool Holds(glm::ivec2 cell) const;
    bool IsOpen(glm::ivec2 cell) const;
    bool IsOpen(int index) const { return open[static_cast<std::size_t>(index)] != 0; }
    int IndexOf(glm::ivec2 cell) const { return cell.y * width + cell.x; }
    glm::ivec2 CellOf(int index) const { return {index % width, index / width}; }
    // Whether the straight way from the middle of one cell to the middle of the other crosses
    // open cells only: every cell the line touches, both cells beside a corner it passes through.
    bool InSight(glm::ivec2 from, glm::ivec2 to) const;
    // The open cell nearest to the given one, looking at most the reach in cells away (the cell
    // itself when open); false when there is none.
    bool NearestOpen(glm::ivec2 cell, int reach, glm::ivec2& found) const;

private:
    void Shut(const CollisionBox& grown);

    glm::vec2 origin{0.0f};
    float cellSize = 1.0f;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> open;
};
