/*
 * Checks Button::IsInside against a table of points on, just past and away from a button's edges.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/ui/Button.h"

namespace {

// Bounds are full width and height about the centre: bounds 4 by 2 at (1, 2) span x -1 to 3 and y
// 1 to 3, edges included.
struct HitCase {
    const char* what;
    glm::vec2 centre;
    glm::vec2 bounds;
    glm::vec2 point;
    bool inside;
};

TEST(ButtonTest, HitTestCountsTheEdgesAndTheMagnitudesOfTheBounds) {
    // A NaN point or NaN bounds makes each comparison false, and IsInside must then report
    // outside.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const HitCase cases[] = {
        {"centre", {1, 2}, {4, 2}, {1, 2}, true},
        {"right edge", {1, 2}, {4, 2}, {3, 2}, true},
        {"top edge", {1, 2}, {4, 2}, {1, 3}, true},
        {"past the right edge", {1, 2}, {4, 2}, {3.001f, 2}, false},
        {"below", {1, 2}, {4, 2}, {1, 0.99f}, false},
        {"zero bounds on the point", {1, 2}, {0, 0}, {1, 2}, true},
        {"zero bounds beside the point", {1, 2}, {0, 0}, {1.001f, 2}, false},
        {"negative bounds", {0, 0}, {-4, -2}, {-2, 1}, true},
        {"NaN mouse", {0, 0}, {4, 2}, {nan, 0}, false},
        {"NaN bounds", {0, 0}, {nan, 2}, {0, 0}, false},
    };
    for (const HitCase& hit : cases) {
        EXPECT_EQ(Button::IsInside(hit.centre, hit.bounds, hit.point), hit.inside) << hit.what;
    }
}

}  // namespace
