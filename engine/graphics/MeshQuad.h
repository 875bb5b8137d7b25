#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/graphics/Vertex.h"

namespace Graphics {

// A mesh that is one rectangle with its texture laid straight on it: where its corners are, which
// corner each vertex is, and the texture coordinates at the lower left and upper right corners.
// Kept by the mesh from the data it uploads, so that the renderer can tell without reading the GPU
// data back what an element drawn with it covers (InterfaceCover).
struct MeshQuad {
    // Four vertices at the corners of a rectangle, u changing along x only and v along y only;
    // anything else is no quad (isQuad false).
    static MeshQuad FromVertices(const std::vector<Vertex>& vertices);
    // Whether the six indices draw the whole rectangle: two triangles sharing a diagonal.
    bool DrawnWholeBy(const std::array<std::uint32_t, 6>& indices) const;

    bool isQuad = false;
    // Every vertex colour fully opaque.
    bool opaqueColours = false;
    glm::vec2 low{0.0f};
    glm::vec2 high{0.0f};
    glm::vec2 uvAtLow{0.0f};
    glm::vec2 uvAtHigh{0.0f};
    // The nearest and farthest of the vertices' z.
    glm::vec2 depths{0.0f};
    // Per vertex: bit 0 set when it stands at high.x, bit 1 when at high.y.
    std::array<std::uint8_t, 4> corners{};
};

}  // namespace Graphics
