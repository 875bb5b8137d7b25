#pragma once

#include <cmath>

namespace spine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegreesToRadians = kPi / 180.0f;
constexpr float kRadiansToDegrees = 180.0f / kPi;

inline float CosDeg(float degrees) {
    return std::cos(degrees * kDegreesToRadians);
}

inline float SinDeg(float degrees) {
    return std::sin(degrees * kDegreesToRadians);
}

// The same angle within -180 to 180 degrees, so rotations turn the short way round.
inline float WrapDegrees(float degrees) {
    return degrees - 360.0f * std::round(degrees / 360.0f);
}

// The same angle within -pi to pi.
inline float WrapRadians(float radians) {
    return radians - 2 * kPi * std::round(radians / (2 * kPi));
}

}  // namespace spine
