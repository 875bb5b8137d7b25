/*
 * Checks, without a GL context, that the vertex attribute table matches the Vertex record and that
 * the built-in unit square holds the data described. Vertex is 36 bytes: a position of three
 * floats at offset 0, a uv of two floats at 12, and a colour of four floats at 20.
 */
#include <gtest/gtest.h>

#include "engine/graphics/UnitSquare.h"
#include "engine/graphics/Vertex.h"

namespace {

using Graphics::Vertex;

TEST(MeshLayoutTest, AttributesDescribeTheVertexRecord) {
    EXPECT_EQ(sizeof(Vertex), 36u);
    ASSERT_EQ(std::size(Graphics::VertexAttributes), 3u);
    const Graphics::VertexAttribute expected[] = {{0, 3, 0}, {1, 2, 12}, {2, 4, 20}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Graphics::VertexAttributes[i].index, expected[i].index);
        EXPECT_EQ(Graphics::VertexAttributes[i].components, expected[i].components);
        EXPECT_EQ(Graphics::VertexAttributes[i].offset, expected[i].offset);
    }
    // The attributes tile the record with no gap.
    const auto& last = Graphics::VertexAttributes[2];
    // For the colour, 20 + 4 * 4 bytes = 36, so the table runs to the record's end and the stride
    // is sizeof(Vertex).
    EXPECT_EQ(last.offset + last.components * sizeof(float), sizeof(Vertex));
}

TEST(MeshLayoutTest, UnitSquareIsWhiteCentredAndWoundAsDocumented) {
    const std::vector<Vertex>& square = Graphics::UnitSquareVertices;
    ASSERT_EQ(square.size(), 4u);
    const glm::vec3 positions[] = {
        {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}};
    const glm::vec2 uvs[] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(square[i].position, positions[i]) << i;
        EXPECT_EQ(square[i].uv, uvs[i]) << i;
        EXPECT_EQ(square[i].color, glm::vec4(1.0f)) << i;
    }
    // The triangles 0,1,3 and 1,2,3 share the diagonal from corner 1 to corner 3.
    EXPECT_EQ(Graphics::UnitSquareIndices, (std::vector<std::uint32_t>{0, 1, 3, 1, 2, 3}));
}

}  // namespace
