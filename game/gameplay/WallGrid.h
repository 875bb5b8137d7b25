#pragma once

#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "game/gameplay/CollisionBox.h"

// Where a body's centre may stand in a window of the world: a grid of cells, each open when a body
// of the given half size centred on the cell's middle keeps clear of every obstacle box, shut
// otherwise. The obstacles are grown by the body's half size (and a clearance), so the body is a
// point on the grid. A grown obstacle is at least the body's full smaller side thick and the cells
// are at most that, so no obstacle lies between two neighbouring open cells.
//
// The cells are squares of the given size, but where two grown obstacles leave a band between them
// too narrow to hold a cell's middle (a gap a little wider than the body), the band is made cells
// of its own: a way through it is found whatever its width.
//
// The storage is kept from one build to the next: a grid of the same size or smaller allocates
// nothing.
class WallGrid {
public:
    // How far the body keeps from every obstacle beyond touching it.
    static constexpr float kClearance = 0.02f;

    // Lays cells of the size over the window (its low corner the first cell's corner, as many
    // cells as cover it, at most maxCells along an axis, and the narrow bands' cells, at most as
    // many more) and shuts those a body of the half size would overlap an obstacle from.
    // Obstacles holding a NaN are left out.
    void Build(const CollisionBox& window, float cellSize, int maxCells, glm::vec2 half,
               const std::vector<CollisionBox>& obstacles);

    int Width() const { return width; }
    int Height() const { return height; }
    int CellCount() const { return width * height; }
    // The cell that holds the point, clamped into the grid.
    glm::ivec2 CellAt(glm::vec2 point) const;
    // These few are asked for every neighbour of every cell a search looks at: defined here, so
    // they are inlined into it.
    glm::vec2 MiddleOf(glm::ivec2 cell) const {
        return {columns.middles[static_cast<std::size_t>(cell.x)],
                rows.middles[static_cast<std::size_t>(cell.y)]};
    }
    // The straight distance between the middles of two cells.
    float Distance(glm::ivec2 from, glm::ivec2 to) const {
        const glm::vec2 between = MiddleOf(to) - MiddleOf(from);
        return std::sqrt(between.x * between.x + between.y * between.y);
    }
    bool Holds(glm::ivec2 cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
    }
    bool IsOpen(glm::ivec2 cell) const { return Holds(cell) && IsOpen(IndexOf(cell)); }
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
    // The lines between the cells along one axis, and the cells' middles.
    struct Axis {
        std::vector<float> lines;
        std::vector<float> middles;

        int Count() const { return static_cast<int>(middles.size()); }
        // The cell that holds the coordinate, clamped into the axis.
        int CellAt(float at) const;
        // The first and last cells whose middles lie within [low, high]; last < first when none.
        void CellsWithin(float low, float high, int& first, int& last) const;
    };
    // Lays the axis' lines from low to high, cells of the size, and a band of its own between a
    // grown obstacle's high side and the nearest low side beyond it, where no middle falls.
    void Lay(Axis& axis, int along, float low, float high, float size, int maxCells);
    // Whether a band narrower than the size, holding no square cell's middle, lies along the axis
    // between the box's high side and the nearest low side of a box facing it across the axis,
    // with no third box filling it, within [low, end]; if so, its sides.
    bool BandBeyond(const CollisionBox& box, int along, float low, float end, float size,
                    float& bandLow, float& bandHigh) const;
    void Shut(const CollisionBox& box);

    int width = 0;
    int height = 0;
    Axis columns;
    Axis rows;
    std::vector<CollisionBox> grown;
    std::vector<std::uint8_t> open;
};
