#include <gtest/gtest.h>

#include "support/CollisionScene.h"

namespace {

// The game form leaves the debug drawing out; what the step records and blocks stays the same.
TEST(CollisionSystemGameFormTest, StepMatchesThePlainPairLoop) {
    for (unsigned seed : {3u, 4u}) {
        CollisionScene fast(300, seed, 0.1f, seed % 2 == 0);
        CollisionScene plain(300, seed, 0.1f, seed % 2 == 0);
        fast.Step();
        plain.PlainStep();
        EXPECT_TRUE(fast.Outcome() == plain.Outcome()) << "seed " << seed;
        EXPECT_GT(fast.ContactCount(), 0u);
    }
}

}  // namespace
