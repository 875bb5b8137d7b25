/*
 * Tests the cursor mapping in Mouse without a window. CursorToWorld and CursorToInterface turn a
 * pixel on an output of given size into a point of what a MouseView shows. MapMouse removes the
 * viewport offset first, then maps through a camera view and an interface view and stores the
 * results for GetMouseWorldPosition and GetMouseUIPosition. A default view is 10 units high, so on
 * 1280 by 720 it is about 17.78 units wide.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Mouse.h"

namespace {

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

const glm::vec2 output(1280.0f, 720.0f);
// About 8.89 units: half the width a default view shows on this output.
const float halfWidth = 1280.0f / 720.0f * 5.0f;

TEST(MouseMapping, CursorPixelsMapOntoWhatTheViewShows) {
    MouseView camera;
    camera.position = glm::vec3(3.0f, 4.0f, 2.0f);
    struct Case {
        glm::vec2 cursor;
        glm::vec2 world;
    };
    // Pixel y grows downwards while world y grows up. Pixel (0, 0) gives (3 - halfWidth, 4 + 5) =
    // (3 - halfWidth, 9), and pixel 960 is three quarters across, so it lands halfWidth / 2 right
    // of centre.
    for (const Case& c :
         {Case{{640, 360}, {3, 4}}, Case{{0, 0}, {3 - halfWidth, 9}},
          Case{{1280, 720}, {3 + halfWidth, -1}}, Case{{960, 0}, {3 + halfWidth / 2, 9}}}) {
        SCOPED_TRACE(testing::Message() << c.cursor.x << ", " << c.cursor.y);
        ExpectNear(CursorToWorld(c.cursor, output, camera), c.world);
        ExpectNear(CursorToInterface(c.cursor, output, camera), c.world);
    }

    // Height 20 doubles both half sizes: pixel (0, 0) maps to (3 - 2 * halfWidth, 4 + 10).
    camera.height = 20.0f;
    ExpectNear(CursorToWorld({0, 0}, output, camera), {3 - 2 * halfWidth, 14});
}

class MouseTest : public ::testing::Test {
protected:
    // The viewport offset is global state that MapMouse reads, so each test leaves it at zero.
    void TearDown() override { SetViewportOffset(0.0f, 0.0f); }
};

TEST_F(MouseTest, MapsThroughTheCameraAndTheInterfaceCentreAfterTheViewportOffset) {
    MouseView camera;
    camera.position = glm::vec3(-2.0f, 1.0f, 0.0f);
    MouseView interface;
    interface.position = glm::vec3(0.5f, 0.25f, 0.0f);
    interface.height = 10.0f;

    SetViewportOffset(100.0f, 50.0f);
    // The cursor minus the offset is pixel (0, 0). The camera gives (-2 - halfWidth, 1 + 5), and
    // the interface view, being 10 high, gives (0.5 - halfWidth, 0.25 + 5).
    MapMouse({100, 50}, output, &camera, &interface);

    ExpectNear(GetMouseWorldPosition(), {-2 - halfWidth, 6});
    ExpectNear(GetMouseUIPosition(), {0.5f - halfWidth, 5.25f});
}

TEST_F(MouseTest, MissingViewsGiveZeroAndAnOutputWithoutAreaKeepsTheLastPositions) {
    MouseView camera;
    MapMouse({0, 0}, output, &camera, &camera);
    const glm::vec2 world = GetMouseWorldPosition();
    const glm::vec2 interface = GetMouseUIPosition();

    // An output with zero width or zero height maps nothing and keeps the positions from the call
    // above.
    for (glm::vec2 empty : {glm::vec2(0, 0), glm::vec2(1280, 0), glm::vec2(0, 720)}) {
        MapMouse({10, 10}, empty, &camera, &camera);
        EXPECT_EQ(GetMouseWorldPosition(), world);
        EXPECT_EQ(GetMouseUIPosition(), interface);
    }

    // Null views make both positions zero.
    MapMouse({10, 10}, output, nullptr, nullptr);
    EXPECT_EQ(GetMouseWorldPosition(), glm::vec2(0.0f));
    EXPECT_EQ(GetMouseUIPosition(), glm::vec2(0.0f));
}

}  // namespace
