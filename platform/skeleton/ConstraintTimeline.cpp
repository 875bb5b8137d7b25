#include "platform/skeleton/ConstraintTimeline.h"

#include <algorithm>

namespace spine {

ConstraintTimeline::ConstraintTimeline(int constraintIndex, int valuesPerFrame)
    : constraintIndex(constraintIndex), valuesPerFrame(valuesPerFrame) {}

void ConstraintTimeline::addFrame(float time, const float* frameValues, const Curve& curve) {
    times.push_back(time);
    values.insert(values.end(), frameValues, frameValues + valuesPerFrame);
    curves.push_back(curve);
}

int ConstraintTimeline::FrameAt(float time) const {
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

const float* ConstraintTimeline::keyAt(float time) const {
    const int frame = FrameAt(time);
    return frame < 0 ? nullptr : &values[frame * valuesPerFrame];
}

bool ConstraintTimeline::sample(float time, float* out) const {
    const int frame = FrameAt(time);
    if (frame < 0) return false;
    const float* current = &values[frame * valuesPerFrame];
    if (frame + 1 == static_cast<int>(times.size())) {
        std::copy(current, current + valuesPerFrame, out);
        return true;
    }
    const float* next = current + valuesPerFrame;
    const float percent =
        curves[frame].apply((time - times[frame]) / (times[frame + 1] - times[frame]));
    for (int i = 0; i < valuesPerFrame; ++i) out[i] = current[i] + (next[i] - current[i]) * percent;
    return true;
}

}  // namespace spine
