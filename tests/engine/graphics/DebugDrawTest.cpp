/*
 * Tests for the debug-draw request lists, one for the world and one for the UI, which grow with
 * each draw call until Clear. They also test IsPointInRect, which counts edge points as outside.
 */
#include <gtest/gtest.h>

#include "engine/graphics/DebugDraw.h"

namespace {

TEST(DebugDrawTest, RequestsFillTheirListUntilCleared) {
    DebugDraw::Clear();
    const Graphics::Color white(1, 1, 1, 1);
    DebugDraw::DrawRect({0, 0, 0}, 2, 1, white);
    DebugDraw::DrawLine({0, 0, 0}, {1, 1, 0}, white);
    DebugDraw::DrawCircle({0, 0}, 5, white);
    DebugDraw::DrawDashedCircle({0, 0, 0}, 5, white);
    DebugDraw::DrawUIRect({0, 0, 0}, 1, 1, white);
    EXPECT_EQ(DebugDraw::GetWorldVertexCount(), 8u + 2u + 100u + 50u);
    EXPECT_EQ(DebugDraw::GetUIVertexCount(), 8u);
    DebugDraw::Clear();
    EXPECT_EQ(DebugDraw::GetWorldVertexCount(), 0u);
    EXPECT_EQ(DebugDraw::GetUIVertexCount(), 0u);
}

TEST(DebugDrawTest, PointsOnTheEdgeAreOutsideTheRectangle) {
    const glm::vec2 centre(1.0f, 1.0f), size(2.0f, 4.0f);
    // Centre (1, 1) and size (2, 4) give open bounds 0 < x < 2 and −1 < y < 3. So (2, 1), (1, −1)
    // and the corner (0, 3) are outside, while (1.9, 2.9) is inside.
    const std::pair<glm::vec2, bool> cases[] = {
        {{1.0f, 1.0f}, true},   {{1.9f, 2.9f}, true},  {{2.0f, 1.0f}, false},
        {{1.0f, -1.0f}, false}, {{0.0f, 3.0f}, false}, {{5.0f, 1.0f}, false},
    };
    for (const auto& [point, inside] : cases) {
        EXPECT_EQ(IsPointInRect(centre, size, point), inside) << point.x << ", " << point.y;
    }
}

}  // namespace
