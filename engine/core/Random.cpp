/*
 * Scales a 15-bit draw from rand() into a requested range; RandomInt rounds the scaled float.
 */
#include "engine/core/Random.h"

#include <cstdlib>

namespace {

// 32767: dividing by the mask itself maps all bits set to exactly 1.0.
constexpr int DrawMask = 0x7FFF;

// A draw in [0, 1]. glibc's rand() reaches 2^31 - 1; keeping 15 bits keeps every range honest.
double UnitDraw() {
    return static_cast<double>(std::rand() & DrawMask) / DrawMask;
}

}  // namespace

double RandomDouble(double a, double b) {
    return UnitDraw() * (b - a) + a;
}

float RandomFloat(float a, float b) {
    return static_cast<float>(UnitDraw() * static_cast<double>(b - a) + a);
}

int RandomInt(int a, int b) {
    const float low = static_cast<float>(a);
    const float x = static_cast<float>(UnitDraw()) * (static_cast<float>(b) - low) + low;
    const int truncated = static_cast<int>(x);
    // With a=0, b=10 and a draw of 0.26: x = 2.6, truncated 2, fraction 0.6 > 0.5, so the result
    // is 3.
    return x - static_cast<float>(truncated) > 0.5f ? truncated + 1 : truncated;
}
