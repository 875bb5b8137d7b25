#pragma once

// Timing of frames whose work the GL queues: a step is timed until the GL has finished what it
// queued, and a scenario's figure is the median of its frames, which a loaded machine's outliers
// move least.

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

// Milliseconds of one step, the GL work it queued included.
template <class Step>
double FinishedMilliseconds(Step step) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    step();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}
