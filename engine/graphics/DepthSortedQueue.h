#pragma once

#include <algorithm>
#include <cmath>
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

    // Puts the entries in drawing order.
    void Sort() {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return DrawsBefore(a.z, b.z); });
    }

    const std::vector<Entry>& GetEntries() const { return entries; }
    std::size_t Size() const { return entries.size(); }

private:
    // A strict weak order over every float, NaN included (NaN after all numbers, equal to itself).
    static bool DrawsBefore(float a, float b) {
        const bool aIsNaN = std::isnan(a);
        const bool bIsNaN = std::isnan(b);
        if (aIsNaN || bIsNaN) return !aIsNaN && bIsNaN;
        return a < b;
    }

    std::vector<Entry> entries;
};
