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
// Only pairs with a mover (an entry with a velocity) are candidates: two boxes that stand still
// neither block nor touch each other anew, so a level's walls cost nothing against each other. The
// standing entries stay filed from one build to the next while they are the same and none of their
// boxes changed (movers that come and go between them only renumber them), so a step costs the
// movers and what stands near them, plus one look at each standing box; a standing box moved (by
// the editor, by a script) is filed again where it now is before the step's pairs are made.
//
// Built from the velocities at the start of the step: the pair tests only ever set a velocity to
// zero, which can only shrink a reach, so the candidates stay complete for the whole step.
// The storage is kept between steps, and the last build answers which entities stood near a box:
// the walls a body walks beside, without a walk over every collider of the world.
class CollisionGrid {
public:
    void Build(const std::vector<CollisionEntry>& entries, float dt);

    // Calls visit(first, second) with the indices of every candidate pair, each pair once,
    // first < second, in the order of a plain loop over all pairs: by first, then by second.
    template <class Visit>
    void ForEachPair(Visit&& visit) const {
        for (std::uint64_t pair : pairs) {
            visit(static_cast<std::uint32_t>(pair >> 32), static_cast<std::uint32_t>(pair));
        }
    }

    // Whether a build has filed any entry: before that, nothing is known to be near anything.
    bool IsEmpty() const { return entities.empty(); }
    // Calls visit(entity) once for every entity that stood still at the last build (it had no
    // velocity) and whose box then overlapped the box or was too large for the grid, in no set
    // order. Every such entity is visited, and only a few others; a box over more cells than there
    // are filed entities visits every standing one. The bodies moving then are left out: what asks
    // is after walls, and a crowd of movers round a body would cost every question a look at each.
    template <class Visit>
    void ForEachStandingNear(const CollisionBox& box, Visit&& visit) const {
        CellRange area;
        if (entities.empty() || !box.IsNumber()) return;
        // An area over more cells than there are entries is answered sooner by visiting them all.
        if (!CellsOf(box, area, static_cast<std::int64_t>(entities.size()) / 4)) {
            for (std::uint32_t index : standers) {
                if (filings[index] != Filing::Nowhere) visit(entities[index]);
            }
            return;
        }
        for (std::uint32_t large : standing.everywhere) visit(entities[large]);
        for (std::int64_t x = area.x0; x <= area.x1; ++x) {
            for (std::int64_t y = area.y0; y <= area.y1; ++y) {
                VisitCell(standing, area, x, y,
                          [&](std::uint32_t entry) { visit(entities[entry]); });
            }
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
    // The entries of one kind (standing or moving) filed in the cells they cover. The cells are
    // hashed into buckets (twice as many as filings): the filings of bucket b are
    // bucketed[bucketStarts[b]] up to bucketed[bucketStarts[b + 1]], by ascending entry. Cells
    // that share a bucket are told apart by their keys.
    struct Layer {
        // Scratch of the filing, before it is sorted into buckets.
        std::vector<FiledEntry> filed;
        std::vector<FiledEntry> bucketed;
        std::vector<std::uint32_t> bucketStarts;
        int bucketBits = 1;
        std::vector<std::uint32_t> everywhere;
    };

    // Calls visit(entry) for the entries of the layer filed in the cell (x, y) of the area, each
    // in the lowest cell it shares with the area only.
    template <class Visit>
    void VisitCell(const Layer& layer, const CellRange& area, std::int64_t x, std::int64_t y,
                   Visit&& visit) const {
        if (layer.bucketStarts.empty()) return;
        const std::uint64_t cell = CellKey(x, y);
        const std::size_t bucket = Bucket(cell, layer.bucketBits);
        for (std::uint32_t at = layer.bucketStarts[bucket]; at < layer.bucketStarts[bucket + 1];
             ++at) {
            const FiledEntry& filing = layer.bucketed[at];
            if (filing.cell != cell) continue;
            const CellRange& range = ranges[filing.entry];
            if (std::max(area.x0, range.x0) == x && std::max(area.y0, range.y0) == y) {
                visit(filing.entry);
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

    // Whether the standing entries are those filed, in the same order, each where it was filed
    // (compared bit for bit), so that their filing can stay; movers may have come, gone or changed
    // places between them, which only gives the standing ones new indices.
    bool KeepStanding(const std::vector<CollisionEntry>& entries);
    // Moves the standing entries' filing to their indices among the entries.
    void Renumber(const std::vector<CollisionEntry>& entries);
    // Files every entry that stands, choosing the cells from every entry's reach.
    void FileStanding(const std::vector<CollisionEntry>& entries, float dt);
    void FileMovers(const std::vector<CollisionEntry>& entries, float dt);
    // The reach of the entry for a step of dt seconds; false (and the entry filed nowhere) when
    // it holds a NaN.
    bool ComputeReach(const CollisionEntry& entry, std::uint32_t index, float dt);
    void ChooseCellSize();
    // False when the box covers more than maxCells cells (or infinitely many).
    bool CellsOf(const CollisionBox& box, CellRange& range, std::int64_t maxCells) const;
    void FileInCells(Layer& layer, const std::vector<std::uint32_t>& indices);
    void SortIntoBuckets(Layer& layer);
    void PairMovers();
    void PairMoversWithStanding();
    // The key of the cell with the lowest coordinates that both entries are filed in.
    std::uint64_t LowestSharedCell(std::uint32_t first, std::uint32_t second) const;
    void PairEverywhere();
    void AddPair(std::uint32_t first, std::uint32_t second);
    void SortPairs();

    std::vector<Entity> entities;
    std::vector<CollisionBox> reaches;
    std::vector<Filing> filings;
    // Whether each entry has a velocity, and the indices of those that do and those that do not.
    std::vector<bool> moves;
    std::vector<std::uint32_t> movers;
    std::vector<std::uint32_t> standers;
    // The cells of each entry filed in cells.
    std::vector<CellRange> ranges;
    Layer standing;
    Layer moving;
    std::vector<std::uint32_t> cursors;
    // Each pair as first * 2^32 + second, so sorting them sorts the pairs into loop order.
    std::vector<std::uint64_t> pairs;
    std::vector<float> extents;
    // Scratch of a renumbering: each standing entry's new index by its old one, and the arrays
    // being refilled.
    std::vector<std::uint32_t> renumbered;
    std::vector<CollisionBox> spareReaches;
    std::vector<CellRange> spareRanges;
    std::vector<Filing> spareFilings;
    double cellSize = 1.0;
};
