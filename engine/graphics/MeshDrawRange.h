#pragma once

#include <cstdint>

class Texture;

namespace Graphics {

// The blend function a part of a mesh is drawn with: the material's own, or one of the blends that
// skeleton slots choose.
enum class RangeBlend : std::uint8_t {
    Material,
    Additive,  // adds light
    Multiply,  // darkens by the colour drawn
    Screen,    // lightens by the inverse of the colour drawn
};

// A run of a mesh's index list, drawn with its own blend function and, when texture is set, that
// texture on unit 0 in place of the material's (a skeleton's atlas page). The texture belongs to
// the texture store; meshes that carry one are rebuilt from their atlas every frame.
struct MeshDrawRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    RangeBlend blend = RangeBlend::Material;
    const Texture* texture = nullptr;
};

}  // namespace Graphics
