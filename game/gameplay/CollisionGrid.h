#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
// The storage is kept between steps.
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

private:
    enum class Filing : std::uint8_t { Nowhere, InCells, Everywhere };
    struct CellRange {
        std::int64_t x0, x1, y0, y1;
    };
    struct FiledEntry {
        std::uint64_t cell;
        std::uint32_t entry;
    };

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
    std::vector<std::uint32_t> cursors;
    std::vector<std::uint32_t> everywhere;
    // Each pair as first * 2^32 + second, so sorting them sorts the pairs into loop order.
    std::vector<std::uint64_t> pairs;
    std::vector<std::uint64_t> groupedPairs;
    std::vector<std::uint32_t> firstStarts;
    std::vector<float> extents;
    double cellSize = 1.0;
};
