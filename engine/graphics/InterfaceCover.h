#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <limits>

class Renderer;

namespace Graphics {

// Where the world still shows under the interface. An element drawn opaque over a band of the
// output that spans it from side to side (a fade's sheet sliding over the view, a page's backdrop)
// leaves nothing of the world beneath that band to see, and the world pass need not draw there.
// Only what is certainly opaque counts:
// - the element nearer than every other one by a whole render order, so no element drawn after it
//   or above it can let the world show through;
// - its mesh one rectangle (MeshQuad) standing straight on the output, with opaque vertex colours;
// - drawn by the sprite shader with its material's own blend, opaque or see-through, and an opaque
//   tint;
// - over the opaque core of its texture (Texture::GetOpaqueCore).
// A pixel is hidden when its centre lies inside that opaque part: the element's fragment there
// replaces the pixel whole.
class InterfaceCover {
public:
    // Takes in an element of the interface, drawn with model.
    void Add(Renderer& renderer, const glm::mat4& model);
    // The rectangle (x, y, width, height) of an output of that size whose pixels the world must
    // still be drawn in, the interface seen through viewProjection; width or height 0 when nothing
    // of the world shows.
    glm::ivec4 VisibleWorld(glm::ivec2 outputSize, const glm::mat4& viewProjection) const;

private:
    // The nearest element's opaque part on the output, in pixels (left, bottom, right, top); empty
    // when it has none, or when what it covers cannot be told for certain.
    glm::vec4 OpaqueArea(glm::ivec2 outputSize, const glm::mat4& viewProjection) const;

    Renderer* nearest = nullptr;
    glm::mat4 nearestModel{1.0f};
    float nearestOrder = std::numeric_limits<float>::lowest();
    float nextOrder = std::numeric_limits<float>::lowest();
};

}  // namespace Graphics
