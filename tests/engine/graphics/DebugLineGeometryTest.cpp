/*
 * Checks the point lists that DebugLineGeometry builds for debug lines. A rectangle becomes four
 * edges, each stored as its own pair of points. A circle becomes a 25-sided polygon drawn as 50
 * segments. A dashed circle becomes 50 points around one turn. The tests read the lists pairwise,
 * so points 2k and 2k+1 make segment k.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/DebugLineGeometry.h"

namespace {

// Compares per component within 1e-5, because circle points come from sin and cos and are not
// exact.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(DebugLineGeometryTest, RectangleIsFourSeparateEdgesFromTheTopRight) {
    // Centre (0, 0, 5) with width 2 and height 1 gives half extents 1 and 0.5. The edges run
    // top-right, bottom-right, bottom-left, top-left and back again, so each corner appears twice,
    // and z stays 5.
    const auto points = DebugLineGeometry::RectOutline({0.0f, 0.0f, 5.0f}, 2.0f, 1.0f);
    const glm::vec3 expected[] = {{1, 0.5f, 5},   {1, -0.5f, 5}, {1, -0.5f, 5}, {-1, -0.5f, 5},
                                  {-1, -0.5f, 5}, {-1, 0.5f, 5}, {-1, 0.5f, 5}, {1, 0.5f, 5}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(points[i], expected[i]) << "point " << i;
}

TEST(DebugLineGeometryTest, CircleDrawsEverySideOfA25Gon) {
    const glm::vec2 centre(2.0f, -1.0f);
    const auto points = DebugLineGeometry::CircleOutline(centre, 3.0f);
    // The top is centre y + radius = -1 + 3 = 2.
    ExpectNear(points[0], {2.0f, 2.0f, 1.0f});  // the top, at z = 1 whatever the caller's z

    // Each of the 50 segments is one side of the polygon, and together they start at every corner.
    const float turn = 6.2831853f;
    // One side of a regular 25-gon is the chord 2r·sin(π/25), which here is 2·3·sin(turn/50).
    const float side = 2.0f * 3.0f * std::sin(turn / 50.0f);
    bool cornerStartsASide[25] = {};
    for (int segment = 0; segment < 50; ++segment) {
        const glm::vec2 from = glm::vec2(points[2 * segment]) - centre;
        const glm::vec2 to = glm::vec2(points[2 * segment + 1]) - centre;
        EXPECT_NEAR(glm::length(to - from), side, 1e-4f) << "segment " << segment;
        // atan2(x, y) with the arguments swapped measures the angle from the top (+y) toward +x,
        // which matches the outline starting at the top.
        float angle = std::atan2(from.x, from.y);
        // Angles below zero wrap into [0, turn). The small tolerance keeps a top corner near -0 at
        // index 0 instead of at a full turn.
        if (angle < -1e-4f) angle += turn;
        // Dividing by the corner spacing turn/25 and rounding gives the corner index; for example,
        // 3·turn/25 gives 3. The % 25 folds a full turn back to corner 0.
        cornerStartsASide[std::lround(angle / (turn / 25.0f)) % 25] = true;
    }
    for (int corner = 0; corner < 25; ++corner) EXPECT_TRUE(cornerStartsASide[corner]) << corner;
}

TEST(DebugLineGeometryTest, DashedCircleIsOneTurnOf50PointsAboveTheCentre) {
    const auto points = DebugLineGeometry::DashedCircleOutline({1.0f, 1.0f, 4.0f}, 2.0f);
    // Centre (1, 1, 4) with radius 2 puts the top at (1, 3), and the expected z of 5 is one above
    // the centre's 4.
    ExpectNear(points[0], {1.0f, 3.0f, 5.0f});
    // Point 25 of 50 is half a turn on: centre y − radius = 1 − 2 = −1.
    ExpectNear(points[25], {1.0f, -1.0f, 5.0f});  // half a turn: the bottom
    for (const glm::vec3& point : points) {
        // Only the distance in the xy plane is checked, so z plays no part in the radius.
        EXPECT_NEAR(glm::length(glm::vec2(point) - glm::vec2(1.0f, 1.0f)), 2.0f, 1e-5f);
    }
}

}  // namespace
