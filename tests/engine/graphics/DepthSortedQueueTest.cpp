#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "engine/graphics/DepthSortedQueue.h"

namespace {

std::vector<int> DrawOrder(DepthSortedQueue<int>& queue) {
    queue.Sort();
    std::vector<int> order;
    for (const auto& entry : queue.GetEntries()) order.push_back(entry.item);
    return order;
}

TEST(DepthSortedQueueTest, DrawsEveryItemFromLowToHighZInInsertionOrderAmongTies) {
    DepthSortedQueue<int> queue;
    // Items are entity ids inserted in id order, as the world pass does; several share a z.
    const float z[] = {2.0f, 0.0f, 2.0f, -1.0f, 0.0f, 2.0f};
    for (int id = 0; id < 6; ++id) queue.Insert(z[id], id);
    EXPECT_EQ(DrawOrder(queue), (std::vector<int>{3, 1, 4, 0, 2, 5}));
}

TEST(DepthSortedQueueTest, NaNDepthsAreKeptAndDrawnLast) {
    DepthSortedQueue<int> queue;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float z[] = {nan, 1.0f, nan, -3.0f};
    for (int id = 0; id < 4; ++id) queue.Insert(z[id], id);
    EXPECT_EQ(DrawOrder(queue), (std::vector<int>{3, 1, 0, 2}));
}

// Hundreds of items on a few layers, every kind of float among the depths: -0 ties with 0, the
// infinities sort as numbers, and ties keep insertion order however many there are.
TEST(DepthSortedQueueTest, ManyTiesOverEveryKindOfDepthKeepInsertionOrder) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float depths[] = {2.5f, -0.0f, inf, -1.0f, 0.0f, nan, -inf, 1e-30f, -2.5f};
    const float drawnAs[] = {5, 3, 6, 2, 3, 7, 0, 4, 1};  // the rank each depth draws at
    DepthSortedQueue<int> queue;
    std::vector<std::pair<float, int>> expected;
    for (int id = 0; id < 300; ++id) {
        const std::size_t layer = static_cast<std::size_t>(id * 7 % 9);
        queue.Insert(depths[layer], id);
        expected.emplace_back(drawnAs[layer], id);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    for (const auto& [rank, id] : expected) order.push_back(id);
    EXPECT_EQ(DrawOrder(queue), order);
}

TEST(DepthSortedQueueTest, ClearStartsAFreshFrame) {
    DepthSortedQueue<int> queue;
    queue.Insert(1.0f, 7);
    queue.Clear();
    queue.Insert(0.0f, 8);
    EXPECT_EQ(DrawOrder(queue), (std::vector<int>{8}));
}

}  // namespace
