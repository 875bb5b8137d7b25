/*
 * Counts game time toward a duration; finishing is detected only inside Tick.
 */
#include "engine/core/Timer.h"

#include "engine/core/FrameTime.h"

void Timer::Start(double seconds) {
    elapsed = 0.0;
    Set(seconds);
}

void Timer::Set(double seconds) {
    startTime = GetTotalTime();
    duration = seconds;
    running = true;
}

void Timer::Tick() {
    elapsed += GetDeltaTime();
    // Reaching the duration exactly counts as finished.
    if (elapsed >= duration) running = false;
}
