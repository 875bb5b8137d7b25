/*
 * Counts down a motion's remaining game time, frame by frame.
 */
#include "game/gameplay/TimedMotion.h"

#include "engine/core/FrameTime.h"

bool TimedMotion::IsOver() const {
    return left <= kSameInstant;
}

float TimedMotion::TakeFrame(double delta) {
    if (IsOver()) return 0.0f;
    // Example: 0.01 s left in a 0.016 s frame gives a share of 0.625.
    const double share = delta > left ? left / delta : 1.0;
    left -= delta;
    return static_cast<float>(share);
}
