/*
 * Checks ViewMath's free functions for orthographic views. They cover the aspect ratio of an
 * output size, a projection built from a view height and an aspect, a view that only translates,
 * and the mapping of image pixels and world points to device or interface coordinates. They also
 * cover culling and sorting a size by what it would show. Most tests build a view-projection and
 * push points through ToNdc to see where they land.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/graphics/ViewMath.h"

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Where a world point lands in normalised device coordinates.
glm::vec3 ToNdc(const glm::mat4& viewProjection, const glm::vec3& world) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // The perspective divide gives coordinates in [-1, 1] for points inside the view.
    return glm::vec3(clip) / clip.w;
}

TEST(ViewMathTest, DefaultCameraAt1280By720SeesItsDocumentedExtent) {
    const float aspect = ViewMath::AspectRatio({1280.0f, 720.0f});
    const glm::mat4 projection = ViewMath::OrthographicProjection(10.0f, aspect, -10.0f, 10.0f);
    const glm::mat4 viewProjection = projection * ViewMath::ViewFrom(glm::vec3(0.0f));

    // A size of 10 is the full view height. Half of it, 5, reaches the top edge, and the half
    // width is 5 × 1280/720 = 8.888889.
    const glm::vec3 corner = ToNdc(viewProjection, {8.888889f, 5.0f, 0.0f});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    EXPECT_NEAR(ToNdc(viewProjection, {-8.888889f, -5.0f, 0.0f}).x, -1.0f, 1e-5f);
    // Larger z lies nearer the viewer: z = 10 is the near plane, z = -10 the far one.
    EXPECT_NEAR(ToNdc(viewProjection, {0.0f, 0.0f, 10.0f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(ToNdc(viewProjection, {0.0f, 0.0f, -10.0f}).z, 1.0f, 1e-5f);
}

TEST(ViewMathTest, DoublingTheSizeZoomsOutByTwo) {
    const glm::mat4 normal = ViewMath::OrthographicProjection(10.0f, 16.0f / 9.0f, -10.0f, 10.0f);
    const glm::mat4 wide = ViewMath::OrthographicProjection(20.0f, 16.0f / 9.0f, -10.0f, 10.0f);
    const glm::vec3 point(3.0f, 2.0f, 0.0f);
    // At twice the size a point's device coordinates halve, so doubling them gives back the normal
    // view's values.
    EXPECT_NEAR(ToNdc(wide, point).x * 2.0f, ToNdc(normal, point).x, 1e-6f);
    EXPECT_NEAR(ToNdc(wide, point).y * 2.0f, ToNdc(normal, point).y, 1e-6f);
}

TEST(ViewMathTest, ViewIsATranslationByMinusTheEye) {
    const glm::mat4 view = ViewMath::ViewFrom({3.0f, -2.0f, 5.0f});
    const glm::vec4 moved = view * glm::vec4(3.0f, -2.0f, 5.0f, 1.0f);
    EXPECT_NEAR(glm::length(glm::vec3(moved)), 0.0f, 1e-6f);
    // The upper 3×3 is the identity, so the view neither turns nor scales.
    EXPECT_EQ(glm::mat3(view), glm::mat3(1.0f));
}

TEST(ViewMathTest, OutputsWithoutAreaAreTreatedAsSquare) {
    for (glm::vec2 size : {glm::vec2(1280.0f, 0.0f), glm::vec2(0.0f, 0.0f), glm::vec2(-4.0f, 3.0f),
                           glm::vec2(NaN, 720.0f)}) {
        // A zero, negative or NaN dimension gives an aspect of 1. It also makes ImagePointToNdc
        // return the origin rather than divide by the bad size.
        EXPECT_EQ(ViewMath::AspectRatio(size), 1.0f) << size.x << " x " << size.y;
        EXPECT_EQ(ViewMath::ImagePointToNdc({5.0f, 5.0f}, {0.0f, 0.0f}, size), glm::vec2(0.0f));
    }
    const glm::mat4 projection =
        ViewMath::OrthographicProjection(10.0f, ViewMath::AspectRatio({640.0f, 0.0f}), -10, 10);
    for (int column = 0; column < 4; ++column) {
        // The projection built from such a size still holds only finite numbers.
        for (int row = 0; row < 4; ++row) EXPECT_TRUE(std::isfinite(projection[column][row]));
    }
}

TEST(ViewMathTest, ImagePointsMapAcrossTheImage) {
    const glm::vec2 origin(100.0f, 50.0f), size(200.0f, 100.0f);
    // The image's top-left corner goes to (-1, 1) because image y grows downward while device y
    // grows upward; the centre (200, 100) goes to (0, 0).
    EXPECT_EQ(ViewMath::ImagePointToNdc({100.0f, 50.0f}, origin, size), glm::vec2(-1.0f, 1.0f));
    EXPECT_EQ(ViewMath::ImagePointToNdc({200.0f, 100.0f}, origin, size), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(ViewMath::ImagePointToNdc({300.0f, 150.0f}, origin, size), glm::vec2(1.0f, -1.0f));
}

// An interface point put where the interface is drawn over a world point lands on the same spot of
// the output as that world point, whatever the two views' centres and heights.
TEST(ViewMathTest, WorldPointsMapToTheInterfacePointDrawnOverThem) {
    const struct {
        glm::vec2 cameraCentre;
        float cameraHeight;
        glm::vec2 interfaceCentre;
        float interfaceHeight;
        glm::vec2 point;
    } cases[] = {
        {{0.0f, 0.0f}, 20.0f, {0.0f, 0.0f}, 10.0f, {-2.0f, 6.0f}},  // a level's camera
        {{2.0f, 0.0f}, 16.0f, {0.0f, 0.0f}, 10.0f, {1.8f, 2.3f}},
        {{-30.0f, 12.0f}, 8.0f, {3.0f, -1.0f}, 10.0f, {-28.0f, 9.5f}},
        {{5.0f, 5.0f}, 10.0f, {5.0f, 5.0f}, 10.0f, {7.0f, 4.0f}},  // the same view: unchanged
    };
    // One aspect serves both views, so only the heights and centres shape the mapping.
    const float aspect = 16.0f / 9.0f;
    for (const auto& view : cases) {
        const glm::mat4 world =
            ViewMath::OrthographicProjection(view.cameraHeight, aspect, -10.0f, 10.0f) *
            ViewMath::ViewFrom(glm::vec3(view.cameraCentre, 0.0f));
        const glm::mat4 interface =
            ViewMath::OrthographicProjection(view.interfaceHeight, aspect, -10.0f, 10.0f) *
            ViewMath::ViewFrom(glm::vec3(view.interfaceCentre, 0.0f));
        // The expectations fit over = interfaceCentre + (point − cameraCentre) × interfaceHeight /
        // cameraHeight. In the first case (-2, 6) × 10/20 gives (-1, 3), which lands on the same
        // device point as the world point.
        const glm::vec2 over =
            ViewMath::WorldToInterface(view.point, view.cameraCentre, view.cameraHeight,
                                       view.interfaceCentre, view.interfaceHeight);
        const glm::vec3 expected = ToNdc(world, glm::vec3(view.point, 0.0f));
        const glm::vec3 drawn = ToNdc(interface, glm::vec3(over, 0.0f));
        EXPECT_NEAR(drawn.x, expected.x, 1e-5f) << view.cameraHeight;
        EXPECT_NEAR(drawn.y, expected.y, 1e-5f) << view.cameraHeight;
    }
}

// Each case gives a sprite's centre and scale, and the sprite reaches half its scale to each side.
struct CullCase {
    glm::vec3 position;
    glm::vec3 scale;
    bool visible;
};

TEST(ViewMathTest, CullingKeepsTwiceTheViewPlusAMargin) {
    // The default camera at the origin with a 16:9 output: x reaches 17.78 + 10, y 10 + 10.
    const CullCase cases[] = {
        {{28.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true},   // left edge 27.5 inside
        {{28.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, false},  // left edge 28.0 beyond 27.78
        {{-28.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true},
        {{0.0f, 20.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, true},  // bottom edge exactly on 20
        {{0.0f, 20.6f, 0.0f}, {1.0f, 1.0f, 1.0f}, false},
        {{0.0f, -20.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, true},
        {{40.0f, 0.0f, 0.0f}, {30.0f, 1.0f, 1.0f}, true},  // a wide sprite reaches in
        {{0.0f, 0.0f, 500.0f}, {1.0f, 1.0f, 1.0f}, true},  // depth plays no part
        {{NaN, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, false},
        {{0.0f, 0.0f, 0.0f}, {1.0f, NaN, 1.0f}, false},
    };
    // A camera at the origin with size 10 and aspect 16:9 gives bounds of ±27.78 in x and ±20 in
    // y. The wide sprite at 40 with scale 30 has its left edge at 25, so it is kept. A NaN in
    // either the position or the scale is culled.
    for (const CullCase& test : cases) {
        EXPECT_EQ(ViewMath::IsWithinCullBounds(glm::vec3(0.0f), 10.0f, 16.0f / 9.0f, test.position,
                                               test.scale),
                  test.visible)
            << test.position.x << ", " << test.position.y;
    }
}

TEST(ViewMathTest, CullingFollowsTheCamera) {
    const glm::vec3 camera(100.0f, -50.0f, 0.0f);
    // With aspect 1 the bounds are 100 ± 20 in x and -50 ± 20 in y. The sprite at 119 has its left
    // edge at 118.5, which is inside, while the origin lies 100 away in x.
    EXPECT_TRUE(
        ViewMath::IsWithinCullBounds(camera, 10.0f, 1.0f, {119.0f, -50.0f, 0.0f}, glm::vec3(1.0f)));
    EXPECT_FALSE(
        ViewMath::IsWithinCullBounds(camera, 10.0f, 1.0f, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f)));
}

// A negative size shows its magnitude turned: the sprites within it are drawn, not culled.
TEST(ViewMathTest, ANegativeSizeCullsAsItsMagnitude) {
    // Both signs must give the same answers as the positive size.
    for (float size : {10.0f, -10.0f}) {
        EXPECT_TRUE(ViewMath::IsWithinCullBounds(glm::vec3(0.0f), size, 16.0f / 9.0f,
                                                 {3.0f, 2.0f, 0.0f}, glm::vec3(1.0f)))
            << size;
        EXPECT_FALSE(ViewMath::IsWithinCullBounds(glm::vec3(0.0f), size, 16.0f / 9.0f,
                                                  {28.5f, 0.0f, 0.0f}, glm::vec3(1.0f)))
            << size;
    }
}

TEST(ViewMathTest, OrthographicSizesFallIntoWhatTheyShow) {
    using Kind = ViewMath::OrthographicSizeKind;
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float size;
        Kind kind;
    } cases[] = {{10.0f, Kind::Usable},       {0.01f, Kind::Usable},     {9999.999f, Kind::Usable},
                 {0.00999f, Kind::Magnified}, {1e-5f, Kind::Magnified},  {9.99e-6f, Kind::Torn},
                 {1e-30f, Kind::Torn},        {1.2e-38f, Kind::Torn},    {1e-38f, Kind::Nothing},
                 {1e-45f, Kind::Nothing},     {10000.0f, Kind::Shrunk},  {1e30f, Kind::Shrunk},
                 {-10.0f, Kind::Turned},      {-1e-30f, Kind::Turned},   {0.0f, Kind::Nothing},
                 {-0.0f, Kind::Nothing},      {infinity, Kind::Nothing}, {-infinity, Kind::Nothing},
                 {NaN, Kind::Nothing}};
    // The table pins each boundary. Usable runs from 0.01 to 9999.999 and Magnified from below
    // 0.01 down to 1e-5. Torn runs below that down to 1.2e-38, and Nothing starts at 1e-38, which
    // is under the smallest normal float. Shrunk starts at 10000, and -10 and -1e-30 are Turned.
    // Either zero, either infinity and NaN are Nothing.
    for (const auto& test : cases) {
        EXPECT_EQ(ViewMath::ClassifyOrthographicSize(test.size), test.kind) << test.size;
    }
}

}  // namespace
