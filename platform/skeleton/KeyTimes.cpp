/*
 * Keeps key times and their curves in parallel vectors; add doesn't sort, so keys must be added in
 * ascending time for frameAt's binary search.
 */
#include "platform/skeleton/KeyTimes.h"

#include <algorithm>

namespace spine {

void KeyTimes::add(float time, const Curve& curve) {
    times.push_back(time);
    curves.push_back(curve);
}

int KeyTimes::frameAt(float time) const {
    // With times {0, 1, 2}, time 1 gives 1 and time -0.5 gives -1.
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

float KeyTimes::progress(int frame, float time) const {
    if (isLast(frame)) return 0;
    return curves[frame].apply((time - times[frame]) / (times[frame + 1] - times[frame]));
}

}  // namespace spine
