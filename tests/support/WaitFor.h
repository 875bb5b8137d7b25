#pragma once

// The one way a test waits for something outside it (a program's window, a picture on the screen,
// a file, a process's end): by asking whether it has happened, until a deadline by the clock. A
// fixed sleep or a count of tries is too short on a loaded machine and needlessly long on an idle
// one; a wait that asks ends as soon as the thing has happened.

#include <chrono>
#include <functional>
#include <thread>

// How long a real-window test gives a step (a program starting or ending, a world changing, a
// walk across a room) before it gives up: the longest such step takes a few seconds on an idle
// machine, and five times as long, with room to spare, on one loaded to a fifth of its speed.
constexpr std::chrono::seconds LoadedMachineDeadline{90};

// Asks the condition until it holds, pausing between asks; false when it still does not once
// the deadline has passed. The condition is asked at least once.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline,
                    std::chrono::milliseconds pause = std::chrono::milliseconds(100)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}
