#include "game/gameplay/CollisionGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// A reach filed in more cells than this is cheaper to test against every entry.
constexpr std::int64_t MaxCellsPerEntry = 256;
// Cell coordinates stay inside 32 bits so that two of them make one key.
constexpr double MaxCellCoordinate = 1.0e9;

std::uint64_t CellKey(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(y);
}

bool IsCellCoordinate(double value) {
    return std::isfinite(value) && std::fabs(value) <= MaxCellCoordinate;
}

}  // namespace

void CollisionGrid::Build(const std::vector<CollisionEntry>& entries, float dt) {
    const std::size_t count = entries.size();
    reaches.resize(count);
    filings.assign(count, Filing::Nowhere);
    for (std::size_t index = 0; index < count; ++index) {
        const CollisionEntry& entry = entries[index];
        CollisionBox reach = CollisionBox::Of(*entry.collider, entry.position->value);
        if (!reach.IsNumber()) continue;
        if (entry.IsSolidMover()) {
            const CollisionBox moved = CollisionBox::Of(*entry.collider, entry.MovedPosition(dt));
            // A moved box holding a NaN overlaps nothing, so it widens nothing either.
            if (moved.IsNumber()) reach = reach.Union(moved);
        }
        reaches[index] = reach;
        filings[index] = Filing::InCells;
    }

    ChooseCellSize();
    filed.clear();
    everywhere.clear();
    for (std::uint32_t index = 0; index < count; ++index) {
        if (filings[index] == Filing::Nowhere) continue;
        CellRange range;
        if (!CellsOf(reaches[index], range)) {
            filings[index] = Filing::Everywhere;
            everywhere.push_back(index);
            continue;
        }
        for (std::int64_t x = range.x0; x <= range.x1; ++x) {
            for (std::int64_t y = range.y0; y <= range.y1; ++y) {
                filed.push_back({CellKey(x, y), index});
            }
        }
    }
    std::sort(filed.begin(), filed.end());
    listedBy.assign(count, 0);
}

// Cells about as large as a typical reach keep both the cells per entry and the entries per cell
// small. The median ignores a few huge boxes; point-sized colliders fall back to spreading the
// entries over the area they span.
void CollisionGrid::ChooseCellSize() {
    extents.clear();
    CollisionBox bounds{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (std::size_t index = 0; index < reaches.size(); ++index) {
        if (filings[index] == Filing::Nowhere) continue;
        const glm::vec2 size = reaches[index].max - reaches[index].min;
        const float extent = std::max(size.x, size.y);
        if (!std::isfinite(extent)) continue;
        extents.push_back(extent);
        bounds = bounds.Union(reaches[index]);
    }
    cellSize = 1.0;
    if (extents.empty()) return;
    auto middle = extents.begin() + extents.size() / 2;
    std::nth_element(extents.begin(), middle, extents.end());
    double size = *middle;
    if (!(size > 0.0)) {
        const glm::vec2 span = bounds.max - bounds.min;
        size = std::max(span.x, span.y) / std::sqrt(static_cast<double>(extents.size()));
    }
    if (size > 0.0 && std::isfinite(size)) cellSize = size;
}

bool CollisionGrid::CellsOf(const CollisionBox& box, CellRange& range) const {
    const double x0 = std::floor(box.min.x / cellSize), x1 = std::floor(box.max.x / cellSize);
    const double y0 = std::floor(box.min.y / cellSize), y1 = std::floor(box.max.y / cellSize);
    if (!IsCellCoordinate(x0) || !IsCellCoordinate(x1) || !IsCellCoordinate(y0) ||
        !IsCellCoordinate(y1)) {
        return false;
    }
    range = {static_cast<std::int64_t>(x0), static_cast<std::int64_t>(x1),
             static_cast<std::int64_t>(y0), static_cast<std::int64_t>(y1)};
    return (range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1) <= MaxCellsPerEntry;
}

void CollisionGrid::CandidatesAfter(std::uint32_t index, std::vector<std::uint32_t>& out) {
    out.clear();
    switch (filings[index]) {
        case Filing::Nowhere:
            return;
        case Filing::Everywhere:
            for (std::uint32_t other = index + 1; other < filings.size(); ++other) {
                if (filings[other] != Filing::Nowhere) out.push_back(other);
            }
            return;
        case Filing::InCells:
            AddCandidatesOf(index, out);
            AddEverywhereAfter(index, out);
            std::sort(out.begin(), out.end());
            return;
    }
}

void CollisionGrid::AddCandidatesOf(std::uint32_t index, std::vector<std::uint32_t>& out) {
    CellRange range;
    CellsOf(reaches[index], range);
    for (std::int64_t x = range.x0; x <= range.x1; ++x) {
        for (std::int64_t y = range.y0; y <= range.y1; ++y) {
            const std::uint64_t cell = CellKey(x, y);
            // Within a cell the entries are ascending, so the later ones start right after index.
            auto it = std::upper_bound(filed.begin(), filed.end(), FiledEntry{cell, index});
            for (; it != filed.end() && it->cell == cell; ++it) {
                if (listedBy[it->entry] == index + 1) continue;
                listedBy[it->entry] = index + 1;
                out.push_back(it->entry);
            }
        }
    }
}

void CollisionGrid::AddEverywhereAfter(std::uint32_t index, std::vector<std::uint32_t>& out) const {
    auto it = std::upper_bound(everywhere.begin(), everywhere.end(), index);
    out.insert(out.end(), it, everywhere.end());
}
