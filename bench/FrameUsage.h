#pragma once

// Frames measured as a player's machine runs them: the wall time until the GL has finished the
// frame's work, and what the main thread asked of the kernel meanwhile (ThreadUsage). A scenario
// reports the median of each measure on its own, and the share of the main thread's CPU time
// spent in the kernel.

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "bench/FrameTiming.h"
#include "bench/ThreadUsage.h"

struct FrameUsage {
    double wallMilliseconds = 0.0;
    // The CPU time of the whole process, the rasteriser's threads included.
    double processMilliseconds = 0.0;
    ThreadUsage::Sample thread;
};

inline double ProcessCpuMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

template <class Step>
FrameUsage MeasureFrame(const ThreadUsage& usage, Step step) {
    const double process = ProcessCpuMilliseconds();
    const ThreadUsage::Sample start = usage.Read();
    FrameUsage frame;
    frame.wallMilliseconds = FinishedMilliseconds(step);
    frame.thread = usage.Since(start);
    frame.processMilliseconds = ProcessCpuMilliseconds() - process;
    return frame;
}

// Sets the counters "<prefix> ms", "<prefix> process cpu ms", "<prefix> user ms", "<prefix>
// system ms", "<prefix> system share", "<prefix> faults" and, where they are counted, "<prefix>
// syscalls"; gives the median wall time.
inline double ReportFrameUsage(benchmark::State& state, const std::string& prefix,
                               const std::vector<FrameUsage>& frames, const ThreadUsage& usage) {
    std::vector<double> walls;
    std::vector<double> processes;
    std::vector<double> users;
    std::vector<double> systems;
    std::vector<double> faults;
    std::vector<double> calls;
    double user = 0.0;
    double system = 0.0;
    for (const FrameUsage& frame : frames) {
        walls.push_back(frame.wallMilliseconds);
        processes.push_back(frame.processMilliseconds);
        users.push_back(frame.thread.userMilliseconds);
        systems.push_back(frame.thread.systemMilliseconds);
        faults.push_back(frame.thread.pageFaults);
        calls.push_back(frame.thread.systemCalls);
        user += frame.thread.userMilliseconds;
        system += frame.thread.systemMilliseconds;
    }
    const double wall = Median(walls);
    state.counters[prefix + " ms"] = wall;
    state.counters[prefix + " process cpu ms"] = Median(processes);
    state.counters[prefix + " user ms"] = Median(users);
    state.counters[prefix + " system ms"] = Median(systems);
    // Of the whole run's CPU time: a tick of the kernel's clock is longer than many a frame.
    state.counters[prefix + " system share"] = user + system > 0.0 ? system / (user + system) : 0.0;
    state.counters[prefix + " faults"] = Median(faults);
    if (usage.CountsSystemCalls()) state.counters[prefix + " syscalls"] = Median(calls);
    return wall;
}
