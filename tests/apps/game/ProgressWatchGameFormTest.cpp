#include <gtest/gtest.h>

#include <string>

#include "ProgressWatch.h"

namespace {

constexpr double StuckLimit = 10.0;
constexpr double GameOverLimit = 4.0;

// A try played at eight frames a second: progress until the game time `stuckAt`, none after it,
// the player dead from `diesAt` on. Returns the first report and the game time it came at, or an
// empty text when `endAt` is reached without one.
struct Report {
    std::string wrong;
    double at = 0.0;
};

Report Watch(double stuckAt, double diesAt, double endAt) {
    ProgressWatch watch(StuckLimit, GameOverLimit);
    watch.Restart(0.0);
    for (int frame = 1; frame / 8.0 <= endAt; ++frame) {
        const double now = frame / 8.0;
        const std::string wrong = watch.Note(now, now <= stuckAt, now >= diesAt);
        if (!wrong.empty()) return {wrong, now};
    }
    return {};
}

// A death that follows a long fight without progress ends the try; it is not a stall. The game
// owes the game-over screen from the death on, and a player left alive owes progress.
TEST(ProgressWatchGameFormTest, ADeathEndsTheTryButOwesTheGameOverScreen) {
    struct Case {
        const char* name;
        double stuckAt, diesAt, endAt;
        Report expected;
    };
    for (const Case& c : {
             // Nine seconds pinned down without progress, dead, the game-over screen two seconds
             // on.
             Case{"death after a stall", 82.5, 91.375, 93.25, {}},
             Case{"no game-over screen",
                  82.5,
                  91.375,
                  200.0,
                  {"dead, and no game-over screen", 95.375}},
             Case{"stuck alive", 82.5, 1e9, 200.0, {"no progress", 92.5}},
             Case{"progress all along", 200.0, 1e9, 200.0, {}},
         }) {
        SCOPED_TRACE(c.name);
        const Report report = Watch(c.stuckAt, c.diesAt, c.endAt);
        EXPECT_EQ(report.wrong, c.expected.wrong);
        EXPECT_DOUBLE_EQ(report.at, c.expected.at);
    }
}

// The count starts afresh at a new level or a try after the game-over screen, the death forgotten.
TEST(ProgressWatchGameFormTest, ARestartForgetsTheDeathAndTheTimeWithoutProgress) {
    ProgressWatch watch(StuckLimit, GameOverLimit);
    watch.Restart(0.0);
    EXPECT_EQ(watch.Note(9.0, false, false), "");
    EXPECT_EQ(watch.Note(12.0, false, true), "");
    watch.Restart(15.0);
    EXPECT_EQ(watch.Note(24.0, false, false), "");
    EXPECT_EQ(watch.Note(25.0, false, false), "no progress");
    EXPECT_EQ(watch.Note(25.0, false, true), "");
    EXPECT_EQ(watch.Note(29.0, false, true), "dead, and no game-over screen");
}

}  // namespace
