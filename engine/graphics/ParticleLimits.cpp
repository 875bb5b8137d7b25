/*
 * Holds particle values in finite ranges through one helper that turns NaN into 0 and clamps the
 * rest, so infinities land on the limit. Vectors and colours are bounded per component, computed
 * in double before narrowing.
 */
#include "engine/graphics/ParticleLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ParticleLimits {

namespace {

double HeldWithin(double value, double limit) {
    // Checked first because std::clamp returns NaN unchanged, every comparison with it being
    // false.
    if (std::isnan(value)) return 0.0;
    return std::clamp(value, -limit, limit);
}

}  // namespace

double Bounded(double value) {
    return HeldWithin(value, kMaxMagnitude);
}

glm::dvec2 Bounded(glm::dvec2 value) {
    return {Bounded(value.x), Bounded(value.y)};
}

glm::vec2 Bounded(glm::vec2 value) {
    return {static_cast<float>(Bounded(value.x)), static_cast<float>(Bounded(value.y))};
}

Graphics::Color Bounded(const Graphics::Color& colour) {
    const auto channel = [](float level) { return static_cast<float>(Bounded(level)); };
    return Graphics::Color(channel(colour.r), channel(colour.g), channel(colour.b),
                           channel(colour.a));
}

float BoundedCoordinate(double value) {
    return static_cast<float>(HeldWithin(value, std::numeric_limits<float>::max()));
}

}  // namespace ParticleLimits
