#pragma once

// Frames measured as a player's machine runs them: the wall time until the GL has finished the
// frame's work, and what the main thread asked of the kernel meanwhile (ThreadUsage). A scenario
// reports the median of each measure on its own, and the share of the main thread's CPU time
// spent in the kernel.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "bench/FrameTiming.h"
#include "bench/ThreadUsage.h"

// The user and system time of the whole process, the rasteriser's threads included.
struct ProcessTime {
    double userMilliseconds = 0.0;
    double systemMilliseconds = 0.0;
};

inline ProcessTime ProcessTimeSoFar() {
    const auto milliseconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {milliseconds(usage.ru_utime), milliseconds(usage.ru_stime)};
}

struct FrameUsage {
    double wallMilliseconds = 0.0;
    ProcessTime process;
    ThreadUsage::Sample thread;
};

template <class Step>
FrameUsage MeasureFrame(const ThreadUsage& usage, Step step) {
    const ProcessTime process = ProcessTimeSoFar();
    const ThreadUsage::Sample start = usage.Read();
    FrameUsage frame;
    frame.wallMilliseconds = FinishedMilliseconds(step);
    frame.thread = usage.Since(start);
    const ProcessTime end = ProcessTimeSoFar();
    frame.process = {end.userMilliseconds - process.userMilliseconds,
                     end.systemMilliseconds - process.systemMilliseconds};
    return frame;
}

// Of the whole run's CPU time: a tick of the kernel's clock is longer than many a frame.
inline double Share(const ProcessTime& time) {
    const double total = time.userMilliseconds + time.systemMilliseconds;
    return total > 0.0 ? time.systemMilliseconds / total : 0.0;
}

// Sets the counters "<prefix> ms", "<prefix> process cpu ms", "<prefix> process system share",
// "<prefix> user ms", "<prefix> system ms", "<prefix> system share" (the main thread's), "<prefix>
// faults" and, where they are counted, "<prefix> syscalls"; gives the median wall time.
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
    ProcessTime process;
    for (const FrameUsage& frame : frames) {
        walls.push_back(frame.wallMilliseconds);
        processes.push_back(frame.process.userMilliseconds + frame.process.systemMilliseconds);
        process.userMilliseconds += frame.process.userMilliseconds;
        process.systemMilliseconds += frame.process.systemMilliseconds;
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
    state.counters[prefix + " process system share"] = Share(process);
    state.counters[prefix + " user ms"] = Median(users);
    state.counters[prefix + " system ms"] = Median(systems);
    state.counters[prefix + " system share"] = Share({user, system});
    state.counters[prefix + " faults"] = Median(faults);
    if (usage.CountsSystemCalls()) state.counters[prefix + " syscalls"] = Median(calls);
    return wall;
}
