#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// The queue of see-through draws of one frame: items are drawn from the lowest z to the highest so
// that nearer sprites blend over farther ones. Every inserted item is kept (several at one z are
// normal: a row of sprites on one layer); items of equal z keep the order they were inserted in,
// which the world pass makes entity-id order. An item whose z is NaN cannot be placed by depth and
// is drawn after all others.
//
// The storage is reused from frame to frame: Clear keeps the capacity, so a steady frame allocates
// nothing. Sort invalidates references to entries.
template <class Item>
class DepthSortedQueue {
public:
    struct Entry {
        float z;
        Item item;
    };

    void Clear() { entries.clear(); }
    void Insert(float z, const Item& item) { entries.push_back(Entry{z, item}); }

    // Puts the entries in drawing order: by one key a draw, its depth above its place in the
    // queue, which a plain sort orders as fast as numbers and as stably as a stable sort.
    void Sort() {
        keys.clear();
        for (std::size_t index = 0; index < entries.size(); ++index) {
            keys.push_back(std::uint64_t{DepthKey(entries[index].z)} << 32 | index);
        }
        std::sort(keys.begin(), keys.end());
        sorted.clear();
        for (const std::uint64_t key : keys) sorted.push_back(entries[key & 0xFFFFFFFFu]);
        entries.swap(sorted);
    }

    const std::vector<Entry>& GetEntries() const { return entries; }
    std::size_t Size() const { return entries.size(); }

private:
    // Orders as the depths do, every float included: -0 with 0, NaN after all numbers and equal to
    // itself.
    static std::uint32_t DepthKey(float z) {
        if (std::isnan(z)) return 0xFFFFFFFFu;
        if (z == 0.0f) z = 0.0f;
        std::uint32_t bits = 0;
        std::memcpy(&bits, &z, sizeof bits);
        return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    }

    std::vector<Entry> entries;
    // Working storage of Sort, kept for its capacity.
    std::vector<std::uint64_t> keys;
    std::vector<Entry> sorted;
};
