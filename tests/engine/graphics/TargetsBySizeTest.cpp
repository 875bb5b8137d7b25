#include <gtest/gtest.h>

#include <cstdint>

#include "engine/graphics/TargetsBySize.h"

namespace {

// Stands for a set of targets: counts the sets alive, and tells each set made apart by a serial
// number, which, unlike an address, a set made after another was freed does not take over.
struct Probe {
    Probe() { ++alive; }
    ~Probe() { --alive; }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    const int serial = ++made;
    static inline int alive = 0;
    static inline int made = 0;
};

using Cache = TargetsBySize<Probe>;

TEST(TargetsBySizeTest, SizesAskedForInTurnKeepTheirOwnSets) {
    Cache cache;
    const int scene = cache.For({540, 620}).serial;
    const int game = cache.For({540, 303}).serial;
    EXPECT_NE(scene, game);
    for (std::uint64_t frame = 0; frame < 2 * Cache::MaxIdleRequests; ++frame) {
        ASSERT_EQ(cache.For({540, 620}).serial, scene);
        ASSERT_EQ(cache.For({540, 303}).serial, game);
    }
    EXPECT_EQ(Probe::alive, 2);
}

TEST(TargetsBySizeTest, SetsNotAskedForAWhileAreReleased) {
    Cache cache;
    cache.For({100, 100});
    for (std::uint64_t request = 0; request < Cache::MaxIdleRequests; ++request) {
        cache.For({200, 100});
    }
    EXPECT_EQ(cache.Size(), 2u) << "still within the while";
    cache.For({200, 100});
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(Probe::alive, 1);

    // A view dragged through many sizes: the newest few stay, the one in use among them.
    cache.Clear();
    const int steady = cache.For({64, 36}).serial;
    for (int width = 1; width <= 10; ++width) {
        cache.For({width, 5});
        ASSERT_EQ(cache.For({64, 36}).serial, steady);
    }
    EXPECT_EQ(cache.Size(), Cache::MaxSizes);
    EXPECT_EQ(Probe::alive, static_cast<int>(Cache::MaxSizes));
}

}  // namespace
