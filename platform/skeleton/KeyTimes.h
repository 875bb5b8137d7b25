#pragma once

#include <cstddef>
#include <vector>

#include "platform/skeleton/Curve.h"

namespace spine {

// The times of a timeline's keys, ascending, with the curve from each key to the next: where every
// timeline kind finds the key in force at a time and how far it has eased toward the next one.
class KeyTimes {
public:
    void add(float time, const Curve& curve);

    size_t size() const { return times.size(); }
    float last() const { return times.empty() ? 0 : times.back(); }
    // The index of the last key at or before time, or -1 before the first key.
    int frameAt(float time) const;
    bool isLast(int frame) const { return frame + 1 == static_cast<int>(times.size()); }
    // The eased fraction of the way from key frame to the next at time; 0 at the last key.
    float progress(int frame, float time) const;

private:
    std::vector<float> times;
    std::vector<Curve> curves;
};

}  // namespace spine
