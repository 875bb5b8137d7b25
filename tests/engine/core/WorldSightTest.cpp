#include <gtest/gtest.h>

#include "engine/core/FrameTime.h"
#include "engine/core/WorldSight.h"

namespace {

// Updates after frames of a binary-exact length, as the frame loop runs them.
class WorldSightTest : public ::testing::Test {
protected:
    void SetUp() override { SetTimeScale(1.0f); }
    void TearDown() override { SetGameTimeHeld(false); }

    // A frame of the given length, then the next world update's note.
    double Update(double frame) {
        SetFrameTime(static_cast<float>(frame));
        sight.Note();
        return sight.GetSeenSeconds();
    }

    WorldSight sight;
};

TEST_F(WorldSightTest, AWorldNeverLoadedHasBeenWatchedAllAlong) {
    EXPECT_GT(sight.GetSeenSeconds(), 1e6);
    SetGameTimeHeld(true);
    EXPECT_EQ(Update(0.25), 0.0);
}

// The load's own frame, however long, and every frame under a hold count for nothing;
// the watch starts with the first frame after them and starts again after each break.
TEST_F(WorldSightTest, TheWatchStartsAfterTheFirstShownFrameAndAfterEachBreak) {
    sight.Reset();
    EXPECT_EQ(sight.GetSeenSeconds(), 0.0);
    EXPECT_EQ(Update(0.25), 0.0);  // the update that draws the world's first picture
    EXPECT_EQ(Update(3.0), 0.0);   // after the frame that loaded it
    EXPECT_DOUBLE_EQ(Update(0.25), 0.25);
    EXPECT_DOUBLE_EQ(Update(0.25), 0.5);

    SetGameTimeHeld(true);  // a fade-in
    EXPECT_EQ(Update(0.25), 0.0);
    SetGameTimeHeld(false);
    EXPECT_EQ(Update(0.5), 0.0);
    EXPECT_DOUBLE_EQ(Update(0.5), 0.5);
}

}  // namespace
