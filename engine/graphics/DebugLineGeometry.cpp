/*
 * Builds the point arrays of the debug-line shapes. A rectangle is built from its four corners.
 * Circles are built by sampling points at evenly spaced angles and pairing neighbours into
 * segments.
 */
#include "engine/graphics/DebugLineGeometry.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace DebugLineGeometry {

namespace {
// Points on a circle: angle 0 at the top, growing clockwise; index i of a turn of stepsPerTurn.
template <std::size_t Count>
std::array<glm::vec3, Count> PointsAround(const glm::vec2& centre, float radius, float z,
                                          float stepsPerTurn) {
    std::array<glm::vec3, Count> points;
    for (std::size_t i = 0; i < Count; ++i) {
        // The angle is i / stepsPerTurn turns. With 25 steps, i = 25 lands back at the top, so 100
        // points make four turns. With 50 steps, 50 points make exactly one turn.
        const float angle = static_cast<float>(i) / stepsPerTurn * glm::two_pi<float>();
        points[i] =
            glm::vec3(centre.x + radius * std::sin(angle), centre.y + radius * std::cos(angle), z);
    }
    return points;
}
}  // namespace

std::array<glm::vec3, RectPointCount> RectOutline(const glm::vec3& centre, float width,
                                                  float height) {
    const float left = centre.x - width * 0.5f;
    const float right = centre.x + width * 0.5f;
    const float bottom = centre.y - height * 0.5f;
    const float top = centre.y + height * 0.5f;
    const float z = centre.z;
    const glm::vec3 topRight(right, top, z), bottomRight(right, bottom, z);
    const glm::vec3 bottomLeft(left, bottom, z), topLeft(left, top, z);
    // Each corner appears twice because every edge is its own point pair in line-list order.
    return {topRight, bottomRight, bottomRight, bottomLeft, bottomLeft, topLeft, topLeft, topRight};
}

std::array<glm::vec3, CirclePointCount> CircleOutline(const glm::vec2& centre, float radius) {
    return PointsAround<CirclePointCount>(centre, radius, 1.0f, 25.0f);
}

std::array<glm::vec3, DashedCirclePointCount> DashedCircleOutline(const glm::vec3& centre,
                                                                  float radius) {
    // Pairs (0, 1), (2, 3) and so on join neighbours among the 50 points. Between one pair and the
    // next, a side is left undrawn, which gives the dashes.
    return PointsAround<DashedCirclePointCount>(glm::vec2(centre), radius, centre.z + 1.0f, 50.0f);
}

}  // namespace DebugLineGeometry
