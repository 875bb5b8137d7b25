#pragma once

#include <cstdint>

namespace Graphics {

// The blend function a part of a mesh is drawn with: the material's own, or one of the blends that
// skeleton slots choose.
enum class RangeBlend : std::uint8_t {
    Material,
    Additive,  // adds light
    Multiply,  // darkens by the colour drawn
    Screen,    // lightens by the inverse of the colour drawn
};

// A run of a mesh's index list, drawn with its own blend function.
struct MeshDrawRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    RangeBlend blend = RangeBlend::Material;
};

}  // namespace Graphics
