#include "game/gameplay/CollisionGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
    if (!KeepStanding(entries)) FileStanding(entries, dt);
    FileMovers(entries, dt);
    pairs.clear();
    PairMovers();
    PairMoversWithStanding();
    PairEverywhere();
    SortPairs();
}

bool CollisionGrid::KeepStanding(const std::vector<CollisionEntry>& entries) {
    bool renumber = entries.size() != entities.size();
    std::size_t next = 0;
    for (std::uint32_t index = 0; index < entries.size(); ++index) {
        const CollisionEntry& entry = entries[index];
        if (entry.velocity != nullptr) {
            renumber = renumber || entry.entity != entities[index] || !moves[index];
            continue;
        }
        if (next == standers.size()) return false;
        const std::uint32_t filed = standers[next++];
        if (entry.entity != entities[filed]) return false;
        const CollisionBox box = CollisionBox::Of(*entry.collider, entry.position->value);
        if (std::memcmp(&box, &reaches[filed], sizeof(CollisionBox)) != 0) return false;
        renumber = renumber || filed != index;
    }
    if (next != standers.size()) return false;
    if (renumber) Renumber(entries);
    return true;
}

// The standing entries keep their order, so a bucket's filings stay in ascending order when each
// takes its new index.
void CollisionGrid::Renumber(const std::vector<CollisionEntry>& entries) {
    const std::size_t count = entries.size();
    renumbered.assign(entities.size(), 0);
    spareReaches.resize(count);
    spareRanges.resize(count);
    spareFilings.assign(count, Filing::Nowhere);
    entities.resize(count);
    moves.assign(count, false);
    movers.clear();
    std::size_t next = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        entities[index] = entries[index].entity;
        if (entries[index].velocity != nullptr) {
            moves[index] = true;
            movers.push_back(index);
            continue;
        }
        const std::uint32_t filed = standers[next];
        renumbered[filed] = index;
        spareReaches[index] = reaches[filed];
        spareRanges[index] = ranges[filed];
        spareFilings[index] = filings[filed];
        standers[next++] = index;
    }
    reaches.swap(spareReaches);
    ranges.swap(spareRanges);
    filings.swap(spareFilings);
    for (FiledEntry& filing : standing.bucketed) filing.entry = renumbered[filing.entry];
    for (std::uint32_t& large : standing.everywhere) large = renumbered[large];
}

void CollisionGrid::FileStanding(const std::vector<CollisionEntry>& entries, float dt) {
    const std::size_t count = entries.size();
    entities.resize(count);
    reaches.resize(count);
    ranges.resize(count);
    filings.assign(count, Filing::Nowhere);
    moves.assign(count, false);
    movers.clear();
    standers.clear();
    for (std::uint32_t index = 0; index < count; ++index) {
        const CollisionEntry& entry = entries[index];
        entities[index] = entry.entity;
        moves[index] = entry.velocity != nullptr;
        (moves[index] ? movers : standers).push_back(index);
        ComputeReach(entry, index, dt);
    }
    ChooseCellSize();
    FileInCells(standing, standers);
}

void CollisionGrid::FileMovers(const std::vector<CollisionEntry>& entries, float dt) {
    for (std::uint32_t index : movers) ComputeReach(entries[index], index, dt);
    FileInCells(moving, movers);
}

bool CollisionGrid::ComputeReach(const CollisionEntry& entry, std::uint32_t index, float dt) {
    CollisionBox reach = CollisionBox::Of(*entry.collider, entry.position->value);
    // A standing box is kept as it is, NaN and all, to be compared with at the next build.
    reaches[index] = reach;
    filings[index] = Filing::Nowhere;
    if (!reach.IsNumber()) return false;
    if (entry.IsSolidMover()) {
        const CollisionBox moved = CollisionBox::Of(*entry.collider, entry.MovedPosition(dt));
        // A moved box holding a NaN overlaps nothing, so it widens nothing either.
        if (moved.IsNumber()) reach = reach.Union(moved);
    }
    reaches[index] = reach;
    filings[index] = Filing::InCells;
    return true;
}

void CollisionGrid::FileInCells(Layer& layer, const std::vector<std::uint32_t>& indices) {
    layer.filed.clear();
    layer.everywhere.clear();
    for (std::uint32_t index : indices) {
        if (filings[index] == Filing::Nowhere) continue;
        CellRange& range = ranges[index];
        if (!CellsOf(reaches[index], range, MaxCellsPerEntry)) {
            filings[index] = Filing::Everywhere;
            layer.everywhere.push_back(index);
            continue;
        }
        for (std::int64_t x = range.x0; x <= range.x1; ++x) {
            for (std::int64_t y = range.y0; y <= range.y1; ++y) {
                layer.filed.push_back({CellKey(x, y), index});
            }
        }
    }
    SortIntoBuckets(layer);
}

// Stable, so each bucket stays in entry order.
void CollisionGrid::SortIntoBuckets(Layer& layer) {
    int bits = 1;
    while ((std::size_t{1} << bits) < 2 * layer.filed.size()) ++bits;
    layer.bucketBits = bits;
    CountingSort(
        layer.filed, std::size_t{1} << bits,
        [bits](const FiledEntry& filing) { return Bucket(filing.cell, bits); },
        [](const FiledEntry& filing) { return filing; }, layer.bucketStarts, cursors,
        layer.bucketed);
}

// Two movers that share cells are paired in one of them only, the lowest: boxes as large as the
// cells span four, and pairing a pile of them in every shared cell would make four times the pairs
// to sort. Within a bucket the entries are ascending, so each pair comes out lower index first.
void CollisionGrid::PairMovers() {
    const Layer& layer = moving;
    for (std::size_t bucket = 0; bucket + 1 < layer.bucketStarts.size(); ++bucket) {
        const std::uint32_t end = layer.bucketStarts[bucket + 1];
        for (std::uint32_t first = layer.bucketStarts[bucket]; first < end; ++first) {
            const FiledEntry& a = layer.bucketed[first];
            for (std::uint32_t second = first + 1; second < end; ++second) {
                const FiledEntry& b = layer.bucketed[second];
                if (a.cell != b.cell || a.cell != LowestSharedCell(a.entry, b.entry)) continue;
                pairs.push_back(Pack(a.entry, b.entry));
            }
        }
    }
}

// Each mover looks up the standing entries filed in its own cells, each in the lowest cell the
// two share.
void CollisionGrid::PairMoversWithStanding() {
    for (std::uint32_t mover : movers) {
        if (filings[mover] != Filing::InCells) continue;
        const CellRange& area = ranges[mover];
        for (std::int64_t x = area.x0; x <= area.x1; ++x) {
            for (std::int64_t y = area.y0; y <= area.y1; ++y) {
                VisitCell(standing, area, x, y,
                          [&](std::uint32_t stander) { AddPair(mover, stander); });
            }
        }
    }
}

std::uint64_t CollisionGrid::LowestSharedCell(std::uint32_t first, std::uint32_t second) const {
    const CellRange& a = ranges[first];
    const CellRange& b = ranges[second];
    return CellKey(std::max(a.x0, b.x0), std::max(a.y0, b.y0));
}

// A mover too large for the grid meets every filed entry; a standing box too large for it meets
// every mover.
void CollisionGrid::PairEverywhere() {
    for (std::uint32_t large : moving.everywhere) {
        for (std::uint32_t other = 0; other < filings.size(); ++other) {
            if (other != large && filings[other] != Filing::Nowhere) AddPair(large, other);
        }
    }
    for (std::uint32_t large : standing.everywhere) {
        for (std::uint32_t mover : movers) {
            if (filings[mover] != Filing::Nowhere) AddPair(large, mover);
        }
    }
}

void CollisionGrid::AddPair(std::uint32_t first, std::uint32_t second) {
    pairs.push_back(first < second ? Pack(first, second) : Pack(second, first));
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

bool CollisionGrid::CellsOf(const CollisionBox& box, CellRange& range,
                            std::int64_t maxCells) const {
    const double x0 = std::floor(box.min.x / cellSize), x1 = std::floor(box.max.x / cellSize);
    const double y0 = std::floor(box.min.y / cellSize), y1 = std::floor(box.max.y / cellSize);
    if (!IsCellCoordinate(x0) || !IsCellCoordinate(x1) || !IsCellCoordinate(y0) ||
        !IsCellCoordinate(y1)) {
        return false;
    }
    range = {static_cast<std::int64_t>(x0), static_cast<std::int64_t>(x1),
             static_cast<std::int64_t>(y0), static_cast<std::int64_t>(y1)};
    return (range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1) <= maxCells;
}

// The pairs of a step are those of its movers, few beside the world's boxes: a sort of them alone.
void CollisionGrid::SortPairs() {
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}
