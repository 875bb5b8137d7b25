#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/Vertex.h"

namespace Graphics {

// A white unit square centred on the origin in the z = 0 plane, UVs covering 0 to 1: the built-in
// mesh "unit_square" and the particle quad are made from these two lists.
inline const std::vector<Vertex> UnitSquareVertices = {
    {{0.5f, 0.5f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{0.5f, -0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{-0.5f, -0.5f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{-0.5f, 0.5f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
};

// Top-right, bottom-right, top-left; then bottom-right, bottom-left, top-left.
inline const std::vector<std::uint32_t> UnitSquareIndices = {0, 1, 3, 1, 2, 3};

}  // namespace Graphics
