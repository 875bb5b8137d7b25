#include "game/gameplay/CollisionGrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace {

// A reach filed in more cells than this is cheaper to test against every entry.
constexpr std::int64_t MaxCellsPerEntry = 256;
// Cell coordinates stay inside 32 bits so that two of them make one key.
constexpr double MaxCellCoordinate = 1.0e9;

std::uint64_t Pack(std::uint32_t first, std::uint32_t second) {
    return (static_cast<std::uint64_t>(first) << 32) | second;
}

// A stable counting sort, linear in the items: out receives value(item) for every item, grouped
// by key(item) < keyCount in key order; key k's group starts at starts[k] and ends at starts[k+1].
template <class Item, class Out, class Key, class Value>
void CountingSort(const std::vector<Item>& items, std::size_t keyCount, Key key, Value value,
                  std::vector<std::uint32_t>& starts, std::vector<std::uint32_t>& cursors,
                  std::vector<Out>& out) {
    starts.assign(keyCount + 1, 0);
    for (const Item& item : items) ++starts[key(item) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    cursors.assign(starts.begin(), starts.end() - 1);
    out.resize(items.size());
    for (const Item& item : items) out[cursors[key(item)]++] = value(item);
}

bool IsCellCoordinate(double value) {
    return std::isfinite(value) && std::fabs(value) <= MaxCellCoordinate;
}

}  // namespace

void CollisionGrid::Build(const std::vector<CollisionEntry>& entries, float dt) {
    ComputeReaches(entries, dt);
    ChooseCellSize();
    FileInCells();
    pairs.clear();
    PairCellMates();
    PairEverywhere();
    SortPairs();
}

void CollisionGrid::ComputeReaches(const std::vector<CollisionEntry>& entries, float dt) {
    const std::size_t count = entries.size();
    entities.resize(count);
    reaches.resize(count);
    filings.assign(count, Filing::Nowhere);
    for (std::size_t index = 0; index < count; ++index) {
        const CollisionEntry& entry = entries[index];
        entities[index] = entry.entity;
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
}

void CollisionGrid::FileInCells() {
    filed.clear();
    everywhere.clear();
    ranges.resize(filings.size());
    for (std::uint32_t index = 0; index < filings.size(); ++index) {
        if (filings[index] == Filing::Nowhere) continue;
        CellRange& range = ranges[index];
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
    SortIntoBuckets();
}

// Stable, so each bucket stays in entry order.
void CollisionGrid::SortIntoBuckets() {
    int bits = 1;
    while ((std::size_t{1} << bits) < 2 * filed.size()) ++bits;
    bucketBits = bits;
    CountingSort(
        filed, std::size_t{1} << bits,
        [bits](const FiledEntry& filing) { return Bucket(filing.cell, bits); },
        [](const FiledEntry& filing) { return filing; }, bucketStarts, cursors, bucketed);
}

// Two entries that share cells are paired in one of them only, the lowest: boxes as large as the
// cells span four, and pairing a pile of them in every shared cell would make four times the pairs
// to sort. Within a bucket the entries are ascending, so each pair comes out lower index first.
void CollisionGrid::PairCellMates() {
    for (std::size_t bucket = 0; bucket + 1 < bucketStarts.size(); ++bucket) {
        const std::uint32_t end = bucketStarts[bucket + 1];
        for (std::uint32_t first = bucketStarts[bucket]; first < end; ++first) {
            const FiledEntry& a = bucketed[first];
            for (std::uint32_t second = first + 1; second < end; ++second) {
                const FiledEntry& b = bucketed[second];
                if (a.cell != b.cell || a.cell != LowestSharedCell(a.entry, b.entry)) continue;
                pairs.push_back(Pack(a.entry, b.entry));
            }
        }
    }
}

std::uint64_t CollisionGrid::LowestSharedCell(std::uint32_t first, std::uint32_t second) const {
    const CellRange& a = ranges[first];
    const CellRange& b = ranges[second];
    return CellKey(std::max(a.x0, b.x0), std::max(a.y0, b.y0));
}

void CollisionGrid::PairEverywhere() {
    for (std::uint32_t large : everywhere) {
        for (std::uint32_t other = 0; other < filings.size(); ++other) {
            if (other == large || filings[other] == Filing::Nowhere) continue;
            pairs.push_back(other < large ? Pack(other, large) : Pack(large, other));
        }
    }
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

// Grouping by the first index, then sorting each (short) group by the second, keeps this linear
// in the pairs where one sort of them all would not be.
void CollisionGrid::SortPairs() {
    CountingSort(
        pairs, filings.size(), [](std::uint64_t pair) { return pair >> 32; },
        [](std::uint64_t pair) { return pair; }, firstStarts, cursors, groupedPairs);
    pairs.clear();
    for (std::size_t first = 0; first < filings.size(); ++first) {
        const auto begin = groupedPairs.begin() + firstStarts[first];
        const auto end = groupedPairs.begin() + firstStarts[first + 1];
        std::sort(begin, end);
        std::unique_copy(begin, end, std::back_inserter(pairs));
    }
}
