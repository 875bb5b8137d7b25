#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/CollisionEntry.h"

// The broad phase of the collision step: for each entry, the later entries it could touch in this
// step, so the exact pair tests run on those pairs only. Every entry is filed by its reach - its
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

    // Replaces out with the indices greater than index of the entries filed in a cell that the
    // entry at index is filed in, and of the entries too large for the grid, in ascending order.
    void CandidatesAfter(std::uint32_t index, std::vector<std::uint32_t>& out);

private:
    enum class Filing : std::uint8_t { Nowhere, InCells, Everywhere };
    struct CellRange {
        std::int64_t x0, x1, y0, y1;
    };
    struct FiledEntry {
        std::uint64_t cell;
        std::uint32_t entry;
        bool operator<(const FiledEntry& other) const {
            return cell != other.cell ? cell < other.cell : entry < other.entry;
        }
    };

    void ChooseCellSize();
    // False when the box covers too many cells (or infinitely many) to be filed in them.
    bool CellsOf(const CollisionBox& box, CellRange& range) const;
    void AddCandidatesOf(std::uint32_t index, std::vector<std::uint32_t>& out);
    void AddEverywhereAfter(std::uint32_t index, std::vector<std::uint32_t>& out) const;

    std::vector<CollisionBox> reaches;
    std::vector<Filing> filings;
    // Sorted by cell, then entry.
    std::vector<FiledEntry> filed;
    // Ascending.
    std::vector<std::uint32_t> everywhere;
    // The query that last listed each entry, plus one, so an entry sharing several cells with the
    // queried one is listed once.
    std::vector<std::uint32_t> listedBy;
    std::vector<float> extents;
    double cellSize = 1.0;
};
