#pragma once

// A countdown in game time: each Tick adds the frame's scaled delta time, so a timer stands still
// while the time scale is 0. A value inside whatever owns it; never reflected or stored.
class Timer {
public:
    // Restarts from zero elapsed time.
    void Start(double seconds);
    // Restarts the countdown but keeps the time elapsed so far.
    void Set(double seconds);
    void Tick();
    bool IsFinished() const { return !running; }

    double GetStartTime() const { return startTime; }
    double GetDuration() const { return duration; }
    double GetElapsed() const { return elapsed; }
    bool IsRunning() const { return running; }

private:
    double startTime = 0.0;
    double duration = 0.0;
    bool running = false;
    double elapsed = 0.0;
};
