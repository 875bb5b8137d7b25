#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Entity.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/CollisionEntry.h"

// The broad phase of the collision step: the pairs of entries that could touch in this step, so
// the exact pair tests run on those pairs only. Every entry is filed by its reach - its
// box, widened to its moved box when it is a solid mover - in the cells of a uniform grid. Two
// reaches that overlap always share a cell, so no pair that could record a contact or block a mover
// is left out. Reaches too large for the grid (or infinite) are tested against every entry; an
// entry whose box holds a NaN overlaps nothing and is never a candidate.
//
// Built from the velocities at the start of the step: the pair tests only ever set a velocity to
// zero, which can only shrink a reach, so the candidates stay complete for the whole step.
// The storage is kept between steps, and the last build answers which entities stood near a box:
// the walls a body walks beside, without a walk over every collider of the world.
class CollisionGrid {
public:
    void Build(const std::vector<CollisionEntry>& entries, float dt);

    // Calls visit(first, second) with the indices of every pair of entries filed in a common cell
    // and of every pair with an entry too large for the grid, each pair once, first < second, in
    // the order of a plain loop over all pairs: by first, then by second.
    template <class Visit>
    void ForEachPair(Visit&& visit) const {
        for (std::uint64_t pair : pairs) {
            visit(static_cast<std::uint32_t>(pair >> 32), static_cast<std::uint32_t>(pair));
        }
    }

    // Whether a build has filed any entry: before that, nothing is known to be near anything.
    bool IsEmpty() const { return entities.empty(); }
    // Calls visit(entity) once for every entity whose reach at the last build overlaps the box or
    // is too large for the grid, in no set order. Every entity whose box overlapped the box then is
    // visited, and only a few others; a box too large for the grid visits every filed entity.
    template <class Visit>
    void ForEachNear(const CollisionBox& box, Visit&& visit) const {
        CellRange area;
        if (entities.empty() || !box.IsNumber()) return;
        if (!CellsOf(box, area)) {
            for (std::uint32_t index = 0; index < entities.size(); ++index) {
                if (filings[index] != Filing::Nowhere) visit(entities[index]);
            }
            return;
        }
        for (std::uint32_t large : everywhere) visit(entities[large]);
        for (std::int64_t x = area.x0; x <= area.x1; ++x) {
            for (std::int64_t y = area.y0; y <= area.y1; ++y) VisitCell(area, x, y, visit);
        }
    }

private:
    enum class Filing : std::uint8_t { Nowhere, InCells, Everywhere };
    struct CellRange {
        std::int64_t x0, x1, y0, y1;
    };
    struct FiledEntry {
        std::uint64_t cell;
        std::uint32_t entry;
    };

    // Visits the entries filed in the cell (x, y) of the area whose reach overlaps the area, each
    // in the lowest cell it shares with the area only.
    template <class Visit>
    void VisitCell(const CellRange& area, std::int64_t x, std::int64_t y, Visit&& visit) const {
        const std::uint64_t cell = CellKey(x, y);
        const std::size_t bucket = Bucket(cell, bucketBits);
        for (std::uint32_t at = bucketStarts[bucket]; at < bucketStarts[bucket + 1]; ++at) {
            const FiledEntry& filing = bucketed[at];
            if (filing.cell != cell) continue;
            const CellRange& range = ranges[filing.entry];
            if (std::max(area.x0, range.x0) == x && std::max(area.y0, range.y0) == y) {
                visit(entities[filing.entry]);
            }
        }
    }
    static std::uint64_t CellKey(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }
    // Fibonacci hashing spreads neighbouring cells over the buckets.
    static std::size_t Bucket(std::uint64_t cell, int bits) {
        return static_cast<std::size_t>((cell * 0x9E3779B97F4A7C15ull) >> (64 - bits));
    }

    void ComputeReaches(const std::vector<CollisionEntry>& entries, float dt);
    void ChooseCellSize();
    // False when the box covers too many cells (or infinitely many) to be filed in them.
    bool CellsOf(const CollisionBox& box, CellRange& range) const;
    void FileInCells();
    void SortIntoBuckets();
    void PairCellMates();
    // The key of the cell with the lowest coordinates that both entries are filed in.
    std::uint64_t LowestSharedCell(std::uint32_t first, std::uint32_t second) const;
    void PairEverywhere();
    void SortPairs();

    std::vector<Entity> entities;
    std::vector<CollisionBox> reaches;
    std::vector<Filing> filings;
    // The cells of each entry filed in cells.
    std::vector<CellRange> ranges;
    // Each entry in each of its cells, in entry order.
    std::vector<FiledEntry> filed;
    // The cells are hashed into buckets (twice as many as filings): the filings of bucket b are
    // bucketed[bucketStarts[b]] up to bucketed[bucketStarts[b + 1]], by ascending entry. Cells that
    // share a bucket are told apart by their keys.
    std::vector<FiledEntry> bucketed;
    std::vector<std::uint32_t> bucketStarts;
    int bucketBits = 1;
    std::vector<std::uint32_t> cursors;
    std::vector<std::uint32_t> everywhere;
    // Each pair as first * 2^32 + second, so sorting them sorts the pairs into loop order.
    std::vector<std::uint64_t> pairs;
    std::vector<std::uint64_t> groupedPairs;
    std::vector<std::uint32_t> firstStarts;
    std::vector<float> extents;
    double cellSize = 1.0;
};
