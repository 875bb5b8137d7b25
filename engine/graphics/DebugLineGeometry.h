#pragma once

#include <array>
#include <glm/glm.hpp>

// The points of the debug-line shapes, in line-list order: points 2k and 2k + 1 form segment k.
namespace DebugLineGeometry {

inline constexpr int RectPointCount = 8;
inline constexpr int CirclePointCount = 100;
inline constexpr int DashedCirclePointCount = 50;

// The outline of the axis-aligned rectangle of that size centred on centre, at z = centre.z, as
// four separate edges: right (top-right down to bottom-right), bottom, left, top (back to
// top-right).
std::array<glm::vec3, RectPointCount> RectOutline(const glm::vec3& centre, float width,
                                                  float height);

// Every side of the regular 25-sided polygon around centre at z = 1. The points go round four
// times, one side per point pair: the odd side count makes the second turn fill the gaps the first
// leaves. The first point is at the top.
std::array<glm::vec3, CirclePointCount> CircleOutline(const glm::vec2& centre, float radius);

// Every other side of the regular 50-sided polygon around centre, at z = centre.z + 1: 25 dashes.
std::array<glm::vec3, DashedCirclePointCount> DashedCircleOutline(const glm::vec3& centre,
                                                                  float radius);

}  // namespace DebugLineGeometry
