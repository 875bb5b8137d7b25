#include <gtest/gtest.h>

#include "engine/core/FrameTime.h"
#include "engine/core/WorldSight.h"

namespace {

// Frames of a binary-exact length: each moves the game time on before the next note.
class WorldSightTest : public ::testing::Test {
protected:
    void SetUp() override { SetTimeScale(1.0f); }
    void TearDown() override { SetGameTimeHeld(false); }

    // One world update's note, then the frame's time.
    void Frame(double seconds, bool covered = false) {
        sight.Note(covered);
        SetFrameTime(static_cast<float>(seconds));
    }

    WorldSight sight;
};

TEST_F(WorldSightTest, AWorldNeverLoadedHasBeenWatchedAllAlong) {
    EXPECT_GT(sight.GetSeenSeconds(), 1e6);
    Frame(0.25, true);
    EXPECT_EQ(sight.GetSeenSeconds(), 0.0);
}

// The load's own frame, however long, and every frame under a cover or a hold count for nothing;
// the watch starts with the first frame after them and starts again after each break.
TEST_F(WorldSightTest, TheWatchStartsAfterTheFirstShownFrameAndAfterEachBreak) {
    sight.Reset();
    EXPECT_EQ(sight.GetSeenSeconds(), 0.0);
    Frame(3.0);  // the frame that loaded the world and drew its first picture
    EXPECT_EQ(sight.GetSeenSeconds(), 0.0);
    Frame(0.25);
    Frame(0.25);
    EXPECT_DOUBLE_EQ(sight.GetSeenSeconds(), 0.5);

    Frame(0.25, true);  // a door's transition over the world
    EXPECT_EQ(sight.GetSeenSeconds(), 0.0);
    Frame(0.25);
    EXPECT_DOUBLE_EQ(sight.GetSeenSeconds(), 0.25);

    SetGameTimeHeld(true);  // a fade-in
    Frame(0.25);
    EXPECT_EQ(sight.GetSeenSeconds(), 0.0);
    SetGameTimeHeld(false);
    Frame(0.5);
    EXPECT_DOUBLE_EQ(sight.GetSeenSeconds(), 0.5);
}

}  // namespace
