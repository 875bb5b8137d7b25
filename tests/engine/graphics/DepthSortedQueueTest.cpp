#include <gtest/gtest.h>

#include <limits>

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

TEST(DepthSortedQueueTest, ClearStartsAFreshFrame) {
    DepthSortedQueue<int> queue;
    queue.Insert(1.0f, 7);
    queue.Clear();
    queue.Insert(0.0f, 8);
    EXPECT_EQ(DrawOrder(queue), (std::vector<int>{8}));
}

}  // namespace
