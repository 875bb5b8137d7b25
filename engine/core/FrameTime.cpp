#include "engine/core/FrameTime.h"

#include <chrono>
#include <utility>

namespace {

struct Clock {
    double deltaTime = 0.0;
    double unheldDeltaTime = 0.0;
    double totalTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double framesPerSecond = 0.0;
    double timeScale = 1.0;
    bool running = true;
    bool held = false;
    // Unset until the first frame start is noted: a frame measured before that has no length.
    bool frameStartKnown = false;
    double frameStart = 0.0;
    std::function<double()> source;
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

double SteadySeconds() {
    using namespace std::chrono;
    static const steady_clock::time_point epoch = steady_clock::now();
    return duration<double>(steady_clock::now() - epoch).count();
}

double Now() {
    const Clock& clock = TheClock();
    return clock.source ? clock.source() : SteadySeconds();
}

void NoteFrameStart() {
    Clock& clock = TheClock();
    clock.frameStart = Now();
    clock.frameStartKnown = true;
}

// Sets the steps of a frame of the given unscaled length and advances the game time.
void Step(double unscaledSeconds) {
    Clock& clock = TheClock();
    clock.unscaledDeltaTime = unscaledSeconds;
    clock.unheldDeltaTime = unscaledSeconds * clock.timeScale;
    clock.deltaTime = clock.held ? 0.0 : clock.unheldDeltaTime;
    clock.totalTime += clock.deltaTime;
}

}  // namespace

// The start is noted on every frame, running or not, so a frame in which the clock is switched on
// is never measured from a start noted long before.
void BeginFrameTime() {
    NoteFrameStart();
}

double UpdateFrameTime() {
    Clock& clock = TheClock();
    const double frame = clock.frameStartKnown ? Now() - clock.frameStart : 0.0;
    // The frame rate is the loop's: the editor reads it out while the world stands still too.
    clock.framesPerSecond = frame > 0.0 ? 1.0 / frame : 0.0;
    if (!clock.running) {
        clock.deltaTime = 0.0;
        clock.unheldDeltaTime = 0.0;
        return 0.0;
    }
    Step(frame);
    return clock.framesPerSecond;
}

void SetFrameTime(float unscaledSeconds) {
    Step(unscaledSeconds);
}

void SetTimeRunning(bool running) {
    Clock& clock = TheClock();
    if (running && !clock.running) NoteFrameStart();
    clock.running = running;
}

void SetTimeScale(float scale) {
    TheClock().timeScale = static_cast<double>(scale);
}

void SetGameTimeHeld(bool held) {
    TheClock().held = held;
}

bool IsGameTimeHeld() {
    return TheClock().held;
}

double GetDeltaTime() {
    return TheClock().deltaTime;
}
double GetUnheldDeltaTime() {
    return TheClock().unheldDeltaTime;
}
double GetUnscaledDeltaTime() {
    return TheClock().unscaledDeltaTime;
}
double GetTotalTime() {
    return TheClock().totalTime;
}
double GetFramesPerSecond() {
    return TheClock().framesPerSecond;
}
double GetTimeScale() {
    return TheClock().timeScale;
}
bool IsTimeRunning() {
    return TheClock().running;
}

void SetTimeSource(std::function<double()> source) {
    TheClock().source = std::move(source);
}
