/*
 * Evaluates the camera arithmetic with glm alone: aspect ratios, size classification, orthographic
 * projections, views, cursor-to-NDC mapping, world-to-interface mapping and the cull test. Each
 * function is independent and shares no state.
 */
#include "engine/graphics/ViewMath.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace ViewMath {

namespace {
constexpr float CullMargin = 10.0f;

bool HasArea(const glm::vec2& size) {
    // Written so that a NaN side counts as no area.
    return size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y);
}
}  // namespace

float AspectRatio(const glm::vec2& outputSize) {
    // For example 1920 by 1080 gives about 1.78; a zero or NaN side gives 1.
    return HasArea(outputSize) ? outputSize.x / outputSize.y : 1.0f;
}

OrthographicSizeKind ClassifyOrthographicSize(float orthographicSize) {
    // Zero, subnormal, infinite and NaN all fail FP_NORMAL, so the checks below see only normal
    // finite values; negatives are caught before the thresholds, which would otherwise call them
    // Torn.
    if (std::fpclassify(orthographicSize) != FP_NORMAL) return OrthographicSizeKind::Nothing;
    if (orthographicSize < 0.0f) return OrthographicSizeKind::Turned;
    if (orthographicSize < LeastFaithfulOrthographicSize) return OrthographicSizeKind::Torn;
    if (orthographicSize < MinOrthographicSize) return OrthographicSizeKind::Magnified;
    if (orthographicSize >= MaxOrthographicSize) return OrthographicSizeKind::Shrunk;
    return OrthographicSizeKind::Usable;
}

glm::mat4 OrthographicProjection(float orthographicSize, float aspect, float zNear, float zFar) {
    // For example size 10 and aspect 1.6 give half extents 8 and 5, so ortho(-8, 8, -5, 5).
    const float halfWidth = aspect * orthographicSize * 0.5f;
    const float halfHeight = orthographicSize * 0.5f;
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, zNear, zFar);
}

glm::mat4 ViewFrom(const glm::vec3& eye) {
    return glm::lookAt(eye, glm::vec3(eye.x, eye.y, eye.z - 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::vec2 ImagePointToNdc(const glm::vec2& point, const glm::vec2& origin, const glm::vec2& size) {
    if (!HasArea(size)) return glm::vec2(0.0f);
    // The y is negated because image y grows downward; origin (0,0), size (200,100) and point
    // (150,25) give (0.5, 0.5).
    const float x = (point.x - origin.x) / (size.x * 0.5f) - 1.0f;
    const float y = -((point.y - origin.y) / (size.y * 0.5f) - 1.0f);
    return glm::vec2(x, y);
}

glm::vec2 WorldToInterface(const glm::vec2& worldPoint, const glm::vec2& cameraCentre,
                           float cameraHeight, const glm::vec2& interfaceCentre,
                           float interfaceHeight) {
    // For example worldPoint (12,3), camera centre (10,3), camera height 20, interface centre
    // (0,0) and height 10 scale by 0.5 to (1,0).
    return interfaceCentre + (worldPoint - cameraCentre) * (interfaceHeight / cameraHeight);
}

bool IsWithinCullBounds(const glm::vec3& cameraPosition, float orthographicSize, float aspect,
                        const glm::vec3& position, const glm::vec3& scale) {
    // The absolute value makes a negative size cull as its magnitude; size 10 and aspect 2 give
    // reaches 30 and 20.
    const float reachX = std::abs(orthographicSize) * aspect + CullMargin;
    const float reachY = std::abs(orthographicSize) + CullMargin;
    const glm::vec2 half(scale.x * 0.5f, scale.y * 0.5f);
    // Each comparison is written so that NaN fails it.
    const bool horizontal = cameraPosition.x + reachX >= position.x - half.x &&
                            position.x + half.x >= cameraPosition.x - reachX;
    const bool vertical = cameraPosition.y + reachY >= position.y - half.y &&
                          position.y + half.y >= cameraPosition.y - reachY;
    return horizontal && vertical;
}

}  // namespace ViewMath
