#include <gtest/gtest.h>

#include "engine/graphics/DebugDraw.h"

namespace {

// The game never draws debug lines, so it must not collect them either.
TEST(DebugDrawGameFormTest, RequestsAreIgnored) {
    for (int frame = 0; frame < 100; ++frame) {
        DebugDraw::DrawRect({0, 0, 0}, 1, 1, Graphics::Color(1, 1, 1, 1));
        DebugDraw::DrawUIRect({0, 0, 0}, 1, 1, Graphics::Color(1, 1, 1, 1));
    }
    EXPECT_EQ(DebugDraw::GetWorldVertexCount(), 0u);
    EXPECT_EQ(DebugDraw::GetUIVertexCount(), 0u);
}

}  // namespace
