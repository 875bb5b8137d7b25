/*
 * Tests the global frame clock and the Timer and Random helpers built on it. The fixture installs
 * a time source that returns the member now, starting at 64 seconds. RunFrame brackets a frame
 * with BeginFrameTime and UpdateFrameTime and moves the clock by an exact amount between them, and
 * TearDown removes the source. SetFrameTime steps the clock by hand, scaling by the time scale as
 * measured frames do. Timers go by game time, so they stand still at time scale 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/FrameTime.h"
#include "engine/core/Random.h"
#include "engine/core/Timer.h"

namespace {

// Drives the clock with a hand-held time source; each test runs in its own process.
class FrameTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTimeSource([this] { return now; });
        SetTimeRunning(true);
        SetTimeScale(1.0f);
    }
    void TearDown() override { SetTimeSource(nullptr); }

    double RunFrame(double seconds) {
        BeginFrameTime();
        now += seconds;
        // UpdateFrameTime returns the frame rate: a 0.25 s frame gives 4, a 0.5 s frame gives 2,
        // and a stopped clock gives 0.
        return UpdateFrameTime();
    }

    double now = 64.0;
};

TEST_F(FrameTimeTest, FrameMeasuresRealTimeScaledByTheTimeScale) {
    const double total = GetTotalTime();
    EXPECT_DOUBLE_EQ(RunFrame(0.25), 4.0);
    EXPECT_DOUBLE_EQ(GetDeltaTime(), 0.25);

    // At scale 0.5 the 0.125 s frame adds 0.0625 to the total, which with the first 0.25 makes
    // 0.3125.
    SetTimeScale(0.5f);
    RunFrame(0.125);
    EXPECT_DOUBLE_EQ(GetUnscaledDeltaTime(), 0.125);
    EXPECT_DOUBLE_EQ(GetDeltaTime(), 0.0625);
    EXPECT_DOUBLE_EQ(GetTotalTime() - total, 0.3125);
}

// Scale 0 zeroes the scaled delta and halts the total, while the unscaled delta and the rate (2
// for a 0.5 s frame) still follow real time.
TEST_F(FrameTimeTest, TimeScaleZeroFreezesGameTimeButNotTheFrameRate) {
    const double total = GetTotalTime();
    SetTimeScale(0.0f);
    EXPECT_DOUBLE_EQ(RunFrame(0.5), 2.0);
    EXPECT_DOUBLE_EQ(GetDeltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(GetUnscaledDeltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(GetTotalTime(), total);
}

// A held game time stands still whatever the time scale, by measured frames and by hand, while
// the frames are still measured and the unheld delta goes on as the delta time would (time scale
// included); the time scale set meanwhile holds once it is let go.
TEST_F(FrameTimeTest, HeldGameTimeStandsStillWhileFramesAreMeasured) {
    const double total = GetTotalTime();
    SetGameTimeHeld(true);
    RunFrame(0.25);
    EXPECT_DOUBLE_EQ(GetUnheldDeltaTime(), 0.25);
    SetTimeScale(0.5f);
    SetFrameTime(0.25f);
    EXPECT_DOUBLE_EQ(GetDeltaTime(), 0.0);
    // Here the unheld delta is 0.25 × 0.5 = 0.125, while the held delta stays 0.
    EXPECT_DOUBLE_EQ(GetUnheldDeltaTime(), 0.125);
    EXPECT_DOUBLE_EQ(GetUnscaledDeltaTime(), 0.25);
    EXPECT_DOUBLE_EQ(GetTotalTime(), total);
    SetTimeScale(0.0f);
    RunFrame(0.25);
    EXPECT_DOUBLE_EQ(GetUnheldDeltaTime(), 0.0);

    // Once let go, the 0.5 scale applies: a 0.25 s frame adds 0.125, the total's first growth
    // since the start.
    SetGameTimeHeld(false);
    SetTimeScale(0.5f);
    RunFrame(0.25);
    EXPECT_DOUBLE_EQ(GetDeltaTime(), 0.125);
    EXPECT_DOUBLE_EQ(GetUnheldDeltaTime(), 0.125);
    EXPECT_DOUBLE_EQ(GetTotalTime() - total, 0.125);
}

// With the clock stopped, a 3 s frame yields rate 0 and zero game deltas, while the unscaled delta
// keeps the 0.125 of the last running frame.
TEST_F(FrameTimeTest, StoppedClockGivesNoDeltaAndKeepsTheLastFrame) {
    RunFrame(0.125);
    const double total = GetTotalTime();
    SetTimeRunning(false);
    EXPECT_DOUBLE_EQ(RunFrame(3.0), 0.0);
    EXPECT_DOUBLE_EQ(GetDeltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(GetUnheldDeltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(GetUnscaledDeltaTime(), 0.125);
    EXPECT_DOUBLE_EQ(GetTotalTime(), total);
}

// The editor switches the clock on in the middle of a frame, after a long stop.
TEST_F(FrameTimeTest, FirstFrameAfterStartingTheClockIsShort) {
    RunFrame(0.1);
    SetTimeRunning(false);
    // A hundred seconds pass while the clock is stopped.
    for (int frame = 0; frame < 100; ++frame) RunFrame(1.0);

    BeginFrameTime();
    now += 0.01;
    // Started halfway through, the frame counts only the 0.01 s after the start, not the 0.02 s
    // since BeginFrameTime nor the stopped stretch.
    SetTimeRunning(true);
    now += 0.01;
    UpdateFrameTime();
    EXPECT_NEAR(GetDeltaTime(), 0.01, 1e-9);
}

// At scale 2 a hand step of 0.25 s advances game time by 0.5.
TEST_F(FrameTimeTest, SetFrameTimeStepsByHand) {
    SetTimeScale(2.0f);
    const double total = GetTotalTime();
    SetFrameTime(0.25f);
    EXPECT_DOUBLE_EQ(GetUnscaledDeltaTime(), 0.25);
    EXPECT_DOUBLE_EQ(GetDeltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(GetTotalTime() - total, 0.5);
}

// A default timer is finished. With 0.4 s ticks against 1 s, the totals 0.4 and 0.8 fall short,
// the third tick reaches 1.2 and finishes, and elapsed keeps the overshoot instead of clamping to
// 1.
TEST_F(FrameTimeTest, TimerFinishesInTheTickThatReachesItsDuration) {
    Timer timer;
    EXPECT_TRUE(timer.IsFinished());
    timer.Start(1.0);
    for (int tick = 1; tick <= 2; ++tick) {
        SetFrameTime(0.4f);
        timer.Tick();
        EXPECT_FALSE(timer.IsFinished()) << tick;
    }
    SetFrameTime(0.4f);
    timer.Tick();
    EXPECT_TRUE(timer.IsFinished());
    // The tolerance absorbs 0.4f not being exact in binary.
    EXPECT_NEAR(timer.GetElapsed(), 1.2, 1e-6);
}

// At scale 0 a 0.5 s timer never moves, while a zero-length timer is finished at once.
TEST_F(FrameTimeTest, TimersStandStillAtTimeScaleZero) {
    SetTimeScale(0.0f);
    Timer waiting;
    waiting.Start(0.5);
    Timer immediate;
    immediate.Start(0.0);
    for (int tick = 0; tick < 10; ++tick) {
        RunFrame(1.0);
        waiting.Tick();
        immediate.Tick();
    }
    EXPECT_FALSE(waiting.IsFinished());
    EXPECT_DOUBLE_EQ(waiting.GetElapsed(), 0.0);
    EXPECT_TRUE(immediate.IsFinished());
}

// Set moves the start time to the current total but keeps the 0.75 already elapsed, so 0.25 more
// finishes the timer; Start resets elapsed to 0.
TEST_F(FrameTimeTest, SetKeepsElapsedStartRestarts) {
    Timer timer;
    timer.Start(1.0);
    SetFrameTime(0.75f);
    timer.Tick();
    timer.Set(1.0);
    EXPECT_DOUBLE_EQ(timer.GetStartTime(), GetTotalTime());
    SetFrameTime(0.25f);
    timer.Tick();
    EXPECT_TRUE(timer.IsFinished());

    timer.Start(1.0);
    EXPECT_DOUBLE_EQ(timer.GetElapsed(), 0.0);
    EXPECT_FALSE(timer.IsFinished());
}

TEST(RandomTest, DrawsStayInsideTheirRanges) {
    // Seeding std::rand makes the 20000 draws repeat from run to run; the bounds are checked as
    // inclusive, and RandomInt(0, 1) must produce both ends.
    std::srand(7);
    bool sawLow = false;
    bool sawHigh = false;
    for (int draw = 0; draw < 20000; ++draw) {
        const double d = RandomDouble(-2.0, 3.0);
        ASSERT_GE(d, -2.0);
        ASSERT_LE(d, 3.0);
        const float f = RandomFloat(0.5f, 1.0f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.0f);
        const int i = RandomInt(0, 1);
        ASSERT_TRUE(i == 0 || i == 1);
        sawLow = sawLow || i == 0;
        sawHigh = sawHigh || i == 1;
        const int k = RandomInt(-1, 4);
        ASSERT_GE(k, -1);
        ASSERT_LE(k, 4);
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

// A range with equal bounds always yields that bound.
TEST(RandomTest, EmptyRangesGiveTheirBound) {
    std::srand(3);
    for (int draw = 0; draw < 100; ++draw) {
        EXPECT_EQ(RandomFloat(2.5f, 2.5f), 2.5f);
        EXPECT_EQ(RandomDouble(-1.0, -1.0), -1.0);
        EXPECT_EQ(RandomInt(4, 4), 4);
    }
}

}  // namespace
