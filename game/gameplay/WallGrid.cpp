#include "game/gameplay/WallGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The first and last of count cells of the size from the origin whose middles lie within
// [low, high], clamped to one past either end of the row before any conversion, so that an
// infinite or huge box cannot overflow; last < first when none does.
void CellsWithin(float low, float high, float origin, float size, int count, int& first,
                 int& last) {
    const float limit = static_cast<float>(count);
    const float from = std::ceil((low - origin) / size - 0.5f);
    const float to = std::floor((high - origin) / size - 0.5f);
    first = static_cast<int>(std::clamp(from, -1.0f, limit));
    last = static_cast<int>(std::clamp(to, -1.0f, limit));
    first = std::max(first, 0);
    last = std::min(last, count - 1);
}

int CellsOver(float extent, float size, int maxCells) {
    const float cells = std::ceil(extent / size);
    if (!(cells >= 1.0f)) return 1;
    return static_cast<int>(std::min(cells, static_cast<float>(maxCells)));
}

}  // namespace

void WallGrid::Build(const CollisionBox& window, float size, int maxCells, glm::vec2 half,
                     const std::vector<CollisionBox>& obstacles) {
    origin = window.min;
    cellSize = size;
    width = CellsOver(window.max.x - window.min.x, size, maxCells);
    height = CellsOver(window.max.y - window.min.y, size, maxCells);
    open.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1);
    const glm::vec2 grow = half + kClearance;
    for (const CollisionBox& obstacle : obstacles) {
        if (obstacle.IsNumber()) Shut({obstacle.min - grow, obstacle.max + grow});
    }
}

// A body whose centre stands on the grown box's edge touches the obstacle, which the collision
// step counts as meeting it: the edge shuts a cell too.
void WallGrid::Shut(const CollisionBox& grown) {
    int x0, x1, y0, y1;
    CellsWithin(grown.min.x, grown.max.x, origin.x, cellSize, width, x0, x1);
    CellsWithin(grown.min.y, grown.max.y, origin.y, cellSize, height, y0, y1);
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* row = open.data() + static_cast<std::size_t>(y) * width;
        for (int x = x0; x <= x1; ++x) row[x] = 0;
    }
}

glm::ivec2 WallGrid::CellAt(glm::vec2 point) const {
    const glm::vec2 at = (point - origin) / cellSize;
    const auto clamped = [](float value, int count) {
        return static_cast<int>(std::clamp(std::floor(value), 0.0f, static_cast<float>(count - 1)));
    };
    return {clamped(at.x, width), clamped(at.y, height)};
}

glm::vec2 WallGrid::MiddleOf(glm::ivec2 cell) const {
    return origin + (glm::vec2(cell) + 0.5f) * cellSize;
}

bool WallGrid::Holds(glm::ivec2 cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
}

bool WallGrid::IsOpen(glm::ivec2 cell) const {
    return Holds(cell) && IsOpen(IndexOf(cell));
}

// The line is walked cell by cell: it leaves a cell across the side it reaches first, told by
// comparing the fractions of the way at which it meets the next column and the next row, in whole
// numbers so that a line through a corner is seen as one.
bool WallGrid::InSight(glm::ivec2 from, glm::ivec2 to) const {
    const glm::ivec2 delta = to - from;
    const long long nx = std::abs(delta.x);
    const long long ny = std::abs(delta.y);
    const glm::ivec2 step{delta.x > 0 ? 1 : -1, delta.y > 0 ? 1 : -1};
    glm::ivec2 cell = from;
    if (!IsOpen(cell)) return false;
    for (long long ix = 0, iy = 0; ix < nx || iy < ny;) {
        const long long decision = (1 + 2 * ix) * ny - (1 + 2 * iy) * nx;
        if (decision == 0) {
            if (!IsOpen(cell + glm::ivec2(step.x, 0)) || !IsOpen(cell + glm::ivec2(0, step.y))) {
                return false;
            }
            cell += step;
            ++ix;
            ++iy;
        } else if (decision < 0) {
            cell.x += step.x;
            ++ix;
        } else {
            cell.y += step.y;
            ++iy;
        }
        if (!IsOpen(cell)) return false;
    }
    return true;
}

bool WallGrid::NearestOpen(glm::ivec2 cell, int reach, glm::ivec2& found) const {
    if (IsOpen(cell)) {
        found = cell;
        return true;
    }
    for (int ring = 1; ring <= reach; ++ring) {
        int best = -1;
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const glm::ivec2 candidate = cell + glm::ivec2(dx, dy);
                const int distance = dx * dx + dy * dy;
                if (IsOpen(candidate) && (best < 0 || distance < best)) {
                    best = distance;
                    found = candidate;
                }
            }
        }
        if (best >= 0) return true;
    }
    return false;
}
