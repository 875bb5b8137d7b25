/*
 * Tests MeshQuad::FromVertices and MeshQuad::DrawnWholeBy. FromVertices judges whether four
 * vertices form an axis-aligned rectangle with the texture laid straight, and records its low and
 * high corners, their uvs, and whether every colour is opaque. DrawnWholeBy judges whether six
 * indices cover that rectangle with two triangles. Square gives the reference rectangle, and
 * Turned rotates it about the origin to test tolerance to rounding.
 */
#include "engine/graphics/MeshQuad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Graphics::MeshQuad;
using Graphics::Vertex;

// The two triangles meet on the diagonal from corner 0 to corner 2.
const std::array<std::uint32_t, 6> TwoTriangles{0, 1, 2, 2, 3, 0};

// The unit square around the origin, corners counter-clockwise from the lower left, texture laid
// straight.
std::vector<Vertex> Square() {
    return {{{-0.5f, -0.5f, 0.0f}, {0.0f, 0.0f}, glm::vec4(1.0f)},
            {{0.5f, -0.5f, 0.0f}, {1.0f, 0.0f}, glm::vec4(1.0f)},
            {{0.5f, 0.5f, 0.0f}, {1.0f, 1.0f}, glm::vec4(1.0f)},
            {{-0.5f, 0.5f, 0.0f}, {0.0f, 1.0f}, glm::vec4(1.0f)}};
}

// Rotates each position counter-clockwise by radians about the z axis, keeping z, uv and colour.
std::vector<Vertex> Turned(std::vector<Vertex> vertices, float radians) {
    for (Vertex& vertex : vertices) {
        const glm::vec3 p = vertex.position;
        vertex.position = {p.x * std::cos(radians) - p.y * std::sin(radians),
                           p.x * std::sin(radians) + p.y * std::cos(radians), p.z};
    }
    return vertices;
}

TEST(MeshQuadTest, OnlyFourCornersOfARectangleWithTheTextureLaidStraightMakeAQuad) {
    std::vector<Vertex> textureTurned = Square();
    // The positions are still the square, but corners 1 and 3 trade uvs, which mirrors the texture
    // across that diagonal.
    std::swap(textureTurned[1].uv, textureTurned[3].uv);
    std::vector<Vertex> notARectangle = Square();
    // Pulls the upper-right corner in to x 0.4, so the four corners no longer form a rectangle.
    notARectangle[2].position.x = 0.4f;
    const struct {
        const char* what;
        std::vector<Vertex> vertices;
        bool quad;
    } cases[] = {
        {"the square", Square(), true},
        // A skeleton's corners, placed through rotations of zero, stand a unit in the last place
        // apart.
        {"the square turned by a rounding", Turned(Square(), 1e-7f), true},
        {"the square turned", Turned(Square(), 0.3f), false},
        {"the texture turned on it", textureTurned, false},
        {"a corner out of place", notARectangle, false},
        {"three corners", {Square()[0], Square()[1], Square()[2]}, false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(MeshQuad::FromVertices(testCase.vertices).isQuad, testCase.quad) << testCase.what;
    }
}

// What the renderer relies on: the rectangle lies inside what is drawn, and its texture
// coordinates run from corner to corner.
TEST(MeshQuadTest, TheQuadLiesWithinItsCornersWithItsTextureCoordinates) {
    // After a 1e-7 rotation the corners are off by about a unit in the last place. The quad found
    // lies just inside them: low.x is above -0.5 by less than 1e-4.
    const MeshQuad quad = MeshQuad::FromVertices(Turned(Square(), 1e-7f));
    EXPECT_GT(quad.low.x, -0.5f);
    EXPECT_NEAR(quad.low.x, -0.5f, 1e-4f);
    EXPECT_LT(quad.high.y, 0.5f);
    EXPECT_EQ(quad.uvAtLow, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(quad.uvAtHigh, glm::vec2(1.0f, 1.0f));
    EXPECT_TRUE(quad.opaqueColours);

    std::vector<Vertex> faded = Square();
    // A single corner's alpha below 1 is enough to clear opaqueColours.
    faded[2].color.a = 0.99f;
    EXPECT_FALSE(MeshQuad::FromVertices(faded).opaqueColours);
}

// Triangles 0,1,2 with 0,1,3 overlap and leave part uncovered, a repeated index makes a flat
// triangle, and index 4 is beyond the four vertices.
TEST(MeshQuadTest, TheRectangleIsDrawnWholeByTwoTrianglesOnADiagonal) {
    const MeshQuad quad = MeshQuad::FromVertices(Square());
    const struct {
        const char* what;
        std::array<std::uint32_t, 6> indices;
        bool whole;
    } cases[] = {
        {"two triangles on a diagonal", TwoTriangles, true},
        {"on the other diagonal", {1, 2, 3, 3, 0, 1}, true},
        {"one triangle twice", {0, 1, 2, 0, 1, 2}, false},
        {"sharing a side, not a diagonal", {0, 1, 2, 0, 1, 3}, false},
        {"a flat triangle", {0, 0, 2, 2, 3, 0}, false},
        {"a vertex that is not there", {0, 1, 2, 2, 4, 0}, false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(quad.DrawnWholeBy(testCase.indices), testCase.whole) << testCase.what;
    }
    // A default MeshQuad is no rectangle, so no set of indices draws it whole.
    EXPECT_FALSE(MeshQuad().DrawnWholeBy(TwoTriangles));
}

}  // namespace
