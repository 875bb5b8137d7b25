#include "engine/graphics/MeshQuad.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace Graphics {

namespace {

constexpr std::size_t Corners = 4;
// How far, as a share of its size, a corner may stand off the rectangle: skeleton meshes place
// their corners through rotations of zero that round differently, a few units in the last place.
constexpr float CornerTolerance = 1e-5f;

// The corner bit of value along one axis: 0 at low, 1 at high, -1 at neither.
int Side(float value, float low, float high, float tolerance) {
    if (std::abs(value - low) <= tolerance) return 0;
    if (std::abs(value - high) <= tolerance) return 1;
    return -1;
}

bool Contains(const std::uint32_t* triangle, std::uint32_t index) {
    return std::find(triangle, triangle + 3, index) != triangle + 3;
}

bool HasThreeCorners(const std::uint32_t* triangle) {
    return triangle[0] < Corners && triangle[1] < Corners && triangle[2] < Corners &&
           triangle[0] != triangle[1] && triangle[1] != triangle[2] && triangle[0] != triangle[2];
}

}  // namespace

MeshQuad MeshQuad::FromVertices(const std::vector<Vertex>& vertices) {
    MeshQuad quad;
    if (vertices.size() != Corners) return quad;
    quad.low = quad.high = glm::vec2(vertices[0].position);
    quad.depths = glm::vec2(vertices[0].position.z);
    for (const Vertex& vertex : vertices) {
        quad.low = glm::min(quad.low, glm::vec2(vertex.position));
        quad.high = glm::max(quad.high, glm::vec2(vertex.position));
        quad.depths = {std::min(quad.depths.x, vertex.position.z),
                       std::max(quad.depths.y, vertex.position.z)};
    }
    if (!(quad.low.x < quad.high.x && quad.low.y < quad.high.y)) return quad;
    const glm::vec2 tolerance = (quad.high - quad.low) * CornerTolerance;
    bool uvSet[2][2] = {};
    glm::vec2 uvAt[2] = {};
    int cornersSeen = 0;
    quad.opaqueColours = true;
    for (std::size_t index = 0; index < Corners; ++index) {
        const Vertex& vertex = vertices[index];
        const int right = Side(vertex.position.x, quad.low.x, quad.high.x, tolerance.x);
        const int top = Side(vertex.position.y, quad.low.y, quad.high.y, tolerance.y);
        if (right < 0 || top < 0) return quad;
        // The same u all along a side, the same v all along the other.
        if (uvSet[0][right] && uvAt[right].x != vertex.uv.x) return quad;
        if (uvSet[1][top] && uvAt[top].y != vertex.uv.y) return quad;
        uvSet[0][right] = uvSet[1][top] = true;
        uvAt[right].x = vertex.uv.x;
        uvAt[top].y = vertex.uv.y;
        quad.corners[index] = static_cast<std::uint8_t>(right | (top << 1));
        cornersSeen |= 1 << quad.corners[index];
        quad.opaqueColours = quad.opaqueColours && vertex.color.a >= 1.0f;
    }
    quad.uvAtLow = {uvAt[0].x, uvAt[0].y};
    quad.uvAtHigh = {uvAt[1].x, uvAt[1].y};
    // Inside every corner's own place, so the rectangle is certainly drawn whole.
    quad.low += 2.0f * tolerance;
    quad.high -= 2.0f * tolerance;
    quad.isQuad = cornersSeen == 0xF;
    return quad;
}

bool MeshQuad::DrawnWholeBy(const std::array<std::uint32_t, 6>& indices) const {
    const std::uint32_t* first = indices.data();
    const std::uint32_t* second = indices.data() + 3;
    if (!isQuad || !HasThreeCorners(first) || !HasThreeCorners(second)) return false;
    std::uint32_t shared[3] = {};
    int sharedCount = 0;
    for (int corner = 0; corner < 3; ++corner) {
        if (Contains(second, first[corner])) shared[sharedCount++] = first[corner];
    }
    return sharedCount == 2 && (corners[shared[0]] ^ corners[shared[1]]) == 3;
}

}  // namespace Graphics
