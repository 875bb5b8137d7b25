#include "platform/skeleton/Curve.h"

#include <algorithm>

namespace spine {

namespace {

// One coordinate of the cubic Bezier from 0 to 1 with the inner control values p1 and p2.
float BezierAt(float s, float p1, float p2) {
    float inverse = 1 - s;
    return 3 * inverse * inverse * s * p1 + 3 * inverse * s * s * p2 + s * s * s;
}

}  // namespace

Curve Curve::Bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve(Type::Bezier);
    curve.cx1 = std::clamp(cx1, 0.0f, 1.0f);
    curve.cy1 = cy1;
    curve.cx2 = std::clamp(cx2, 0.0f, 1.0f);
    curve.cy2 = cy2;
    return curve;
}

float Curve::apply(float percent) const {
    switch (type) {
        case Type::Linear:
            return percent;
        case Type::Stepped:
            return 0;
        case Type::Bezier:
            break;
    }
    // x(s) rises monotonically from 0 to 1 with the control x values in 0..1: find s by bisection.
    float low = 0, high = 1;
    for (int i = 0; i < 24; ++i) {
        float middle = (low + high) / 2;
        if (BezierAt(middle, cx1, cx2) < percent) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return BezierAt((low + high) / 2, cy1, cy2);
}

}  // namespace spine
