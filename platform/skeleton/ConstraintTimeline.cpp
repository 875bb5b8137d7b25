/*
 * Stores each key's values back to back in one flat array, valuesPerFrame floats per key, beside
 * the key times, and reads them back for subclasses by key index.
 */
#include "platform/skeleton/ConstraintTimeline.h"

namespace spine {

ConstraintTimeline::ConstraintTimeline(int constraintIndex, int valuesPerFrame)
    : constraintIndex(constraintIndex), valuesPerFrame(valuesPerFrame) {}

void ConstraintTimeline::addFrame(float time, const float* frameValues, const Curve& curve) {
    keys.add(time, curve);
    values.insert(values.end(), frameValues, frameValues + valuesPerFrame);
}

const float* ConstraintTimeline::keyAt(float time) const {
    const int frame = keys.frameAt(time);
    return frame < 0 ? nullptr : &values[frame * valuesPerFrame];
}

bool ConstraintTimeline::sample(float time, float* out) const {
    const int frame = keys.frameAt(time);
    if (frame < 0) return false;
    const float* current = &values[frame * valuesPerFrame];
    const float* next = keys.isLast(frame) ? current : current + valuesPerFrame;
    const float percent = keys.progress(frame, time);
    // After the last key, next is current, so the last values hold. For example, values 0 and 10
    // at percent 0.25 give 2.5.
    for (int i = 0; i < valuesPerFrame; ++i) out[i] = current[i] + (next[i] - current[i]) * percent;
    return true;
}

}  // namespace spine
