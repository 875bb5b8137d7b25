#pragma once

// Timing of frames whose work the GL queues: a step is timed until the GL has finished what it
// queued, and a scenario's figure is the median of its frames, which a loaded machine's outliers
// move least.

#include <benchmark/benchmark.h>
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

struct BesidePlain {
    double frame = 0.0;
    double plain = 0.0;
};

// The frame and its plain counterpart timed alternately in each iteration, which keeps their
// ratio honest on a loaded machine; the iteration's time is the frame's. Gives both medians.
template <class Frame, class Plain>
BesidePlain TimeBesidePlain(benchmark::State& state, Frame frame, Plain plain) {
    std::vector<double> frames;
    std::vector<double> plainFrames;
    for (auto _ : state) {
        const double time = FinishedMilliseconds(frame);
        plainFrames.push_back(FinishedMilliseconds(plain));
        frames.push_back(time);
        state.SetIterationTime(time / 1000.0);
    }
    return {Median(frames), Median(plainFrames)};
}
