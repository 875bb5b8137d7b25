/*
 * Checks two pure helpers of the window module. FindMostOverlapped returns the index of the
 * monitor rectangle sharing the most area with the window. It picks the first listed on a tie and
 * returns -1 when none shares any area. CenteredPosition places a window size in the middle of a
 * monitor size.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Window.h"

namespace {

using Window::Rect;

TEST(WindowMonitor, TheMonitorOverlappedMostWinsAndTheFirstListedOnATie) {
    const Rect left{0, 0, 1920, 1080};
    const Rect right{1920, 0, 1920, 1080};
    struct Case {
        const char* name;
        Rect window;
        std::vector<Rect> monitors;
        int expected;
    };
    for (const Case& c : {
             // Straddling at 1800 puts 120 pixels on the first monitor and 680 on the second. At
             // 1520 each monitor gets 400. Starting at 1920 only touches the edge and shares no
             // area.
             Case{"inside the first", {100, 100, 800, 600}, {left, right}, 0},
             Case{"straddling, more on the second", {1800, 0, 800, 600}, {left, right}, 1},
             Case{"straddling equally", {1520, 0, 800, 600}, {left, right}, 0},
             Case{"equal overlaps, other order", {1520, 0, 800, 600}, {right, left}, 0},
             Case{"only touching an edge", {1920, 0, 800, 600}, {left}, -1},
             Case{"off every monitor", {5000, 5000, 800, 600}, {left, right}, -1},
             Case{"no monitors", {0, 0, 800, 600}, {}, -1},
             Case{"monitor left of the origin",
                  {-1000, 10, 800, 600},
                  {left, {-1920, 0, 1920, 1080}},
                  1},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Window::FindMostOverlapped(c.window, c.monitors), c.expected);
    }
}

TEST(WindowMonitor, WindowedSizeIsCentredWithEachHalfTruncated) {
    struct Case {
        glm::ivec2 monitor;
        glm::ivec2 window;
        glm::ivec2 expected;
    };
    for (const Case& c :
         {Case{{1920, 1080}, {1280, 720}, {320, 180}}, Case{{1919, 1080}, {1001, 720}, {459, 180}},
          Case{{1280, 720}, {1920, 1080}, {-320, -180}}}) {
        // The second case gives 1919/2 − 1001/2 = 959 − 500 = 459. A window larger than its
        // monitor gets a negative position.
        EXPECT_EQ(Window::CenteredPosition(c.monitor, c.window), c.expected);
    }
}

}  // namespace
