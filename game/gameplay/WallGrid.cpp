#include "game/gameplay/WallGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int CellsOver(float extent, float size, int maxCells) {
    const float cells = std::ceil(extent / size);
    if (!(cells >= 1.0f)) return 1;
    return static_cast<int>(std::min(cells, static_cast<float>(maxCells)));
}

// Lines nearer than this are one: a band narrower holds no body anyway.
constexpr float kSameLine = 1e-4f;
// Bands are looked for only among this many obstacles at most, each against every other.
constexpr std::size_t kMaxBandObstacles = 256;

}  // namespace

void WallGrid::Build(const CollisionBox& window, float size, int maxCells, glm::vec2 half,
                     const std::vector<CollisionBox>& obstacles) {
    const glm::vec2 grow = half + kClearance;
    grown.clear();
    for (const CollisionBox& obstacle : obstacles) {
        if (obstacle.IsNumber()) grown.push_back({obstacle.min - grow, obstacle.max + grow});
    }
    Lay(columns, 0, window.min.x, window.max.x, size, maxCells);
    Lay(rows, 1, window.min.y, window.max.y, size, maxCells);
    width = columns.Count();
    height = rows.Count();
    open.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1);
    for (const CollisionBox& box : grown) Shut(box);
}

void WallGrid::Lay(Axis& axis, int along, float low, float high, float size, int maxCells) {
    const int count = CellsOver(high - low, size, maxCells);
    axis.lines.clear();
    for (int line = 0; line <= count; ++line) {
        axis.lines.push_back(low + size * static_cast<float>(line));
    }
    const float end = axis.lines.back();
    // Bands are looked for among a room's pieces, two by two; beside more, the squares stand alone.
    if (grown.size() <= kMaxBandObstacles) {
        int bands = 0;
        for (const CollisionBox& box : grown) {
            if (bands >= maxCells) break;
            float bandLow = 0.0f;
            float bandHigh = 0.0f;
            if (!BandBeyond(box, along, low, end, size, bandLow, bandHigh)) continue;
            axis.lines.push_back(bandLow);
            axis.lines.push_back(bandHigh);
            ++bands;
        }
    }
    std::sort(axis.lines.begin(), axis.lines.end());
    axis.lines.erase(std::unique(axis.lines.begin(), axis.lines.end(),
                                 [](float a, float b) { return b - a < kSameLine; }),
                     axis.lines.end());
    axis.middles.clear();
    for (std::size_t line = 0; line + 1 < axis.lines.size(); ++line) {
        axis.middles.push_back(0.5f * (axis.lines[line] + axis.lines[line + 1]));
    }
}

bool WallGrid::BandBeyond(const CollisionBox& box, int along, float low, float end, float size,
                          float& bandLow, float& bandHigh) const {
    const int across = 1 - along;
    const auto facing = [across](const CollisionBox& a, const CollisionBox& b) {
        return a.min[across] < b.max[across] && b.min[across] < a.max[across];
    };
    bandLow = box.max[along];
    if (!(bandLow > low && bandLow < end)) return false;
    const CollisionBox* other = nullptr;
    for (const CollisionBox& candidate : grown) {
        const float side = candidate.min[along];
        if (side > bandLow && facing(box, candidate) && (other == nullptr || side < bandHigh)) {
            other = &candidate;
            bandHigh = side;
        }
    }
    if (other == nullptr || bandHigh - bandLow >= size) return false;
    // The first square cell's middle at or past the band's low side.
    const float middle = low + size * (std::ceil((bandLow - low) / size - 0.5f) + 0.5f);
    if (middle > bandLow && middle < bandHigh) return false;
    bandHigh = std::min(bandHigh, end);
    // A third piece facing both may fill the band.
    return std::none_of(grown.begin(), grown.end(), [&](const CollisionBox& filler) {
        return filler.min[along] <= bandLow && filler.max[along] >= bandHigh &&
               facing(filler, box) && facing(filler, *other);
    });
}

int WallGrid::Axis::CellAt(float at) const {
    const auto above = std::upper_bound(lines.begin(), lines.end(), at);
    const int cell = static_cast<int>(above - lines.begin()) - 1;
    return std::clamp(cell, 0, Count() - 1);
}

// Compared as they stand: an infinite or huge box finds the ends of the row, and a NaN none.
void WallGrid::Axis::CellsWithin(float low, float high, int& first, int& last) const {
    first =
        static_cast<int>(std::lower_bound(middles.begin(), middles.end(), low) - middles.begin());
    last =
        static_cast<int>(std::upper_bound(middles.begin(), middles.end(), high) - middles.begin()) -
        1;
}

// A body whose centre stands on the grown box's edge touches the obstacle, which the collision
// step counts as meeting it: the edge shuts a cell too.
void WallGrid::Shut(const CollisionBox& box) {
    int x0, x1, y0, y1;
    columns.CellsWithin(box.min.x, box.max.x, x0, x1);
    rows.CellsWithin(box.min.y, box.max.y, y0, y1);
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* row = open.data() + static_cast<std::size_t>(y) * width;
        for (int x = x0; x <= x1; ++x) row[x] = 0;
    }
}

glm::ivec2 WallGrid::CellAt(glm::vec2 point) const {
    return {columns.CellAt(point.x), rows.CellAt(point.y)};
}

// The line is walked cell by cell: it leaves a cell across the side it reaches first, told by
// the fractions of the way at which it meets the next column's line and the next row's. Where the
// two are as good as equal the line passes through a corner, and both cells beside it must be open.
bool WallGrid::InSight(glm::ivec2 from, glm::ivec2 to) const {
    constexpr float kCorner = 1e-5f;
    const glm::vec2 start = MiddleOf(from);
    const glm::vec2 way = MiddleOf(to) - start;
    const glm::ivec2 step{to.x > from.x ? 1 : -1, to.y > from.y ? 1 : -1};
    const auto fractionTo = [&](const Axis& axis, int cell, int direction, int along) {
        const float line = axis.lines[static_cast<std::size_t>(direction > 0 ? cell + 1 : cell)];
        return (line - start[along]) / way[along];
    };
    glm::ivec2 cell = from;
    if (!IsOpen(cell)) return false;
    while (cell != to) {
        const float nextX = cell.x != to.x ? fractionTo(columns, cell.x, step.x, 0) : INFINITY;
        const float nextY = cell.y != to.y ? fractionTo(rows, cell.y, step.y, 1) : INFINITY;
        if (std::fabs(nextX - nextY) <= kCorner) {
            if (!IsOpen(cell + glm::ivec2(step.x, 0)) || !IsOpen(cell + glm::ivec2(0, step.y))) {
                return false;
            }
            cell += step;
        } else if (nextX < nextY) {
            cell.x += step.x;
        } else {
            cell.y += step.y;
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
