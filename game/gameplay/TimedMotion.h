#pragma once

// A motion that lasts a set span of game time: a dash, a knockback. It moves at its full speed in
// every frame it outlasts; in the frame it runs out it moves only for the part of the frame it
// still had. So it carries as far, over the same game time, at any frame length.
class TimedMotion {
public:
    void Start(double seconds) { left = seconds; }
    void Stop() { left = 0.0; }
    // Nothing of the motion is left; a rounding residue counts as nothing.
    bool IsOver() const;
    // Spends the frame's game time on the motion and answers the share of the frame it moves in:
    // 1 while the motion outlasts the frame, less in the frame it runs out, 0 once it is over.
    float TakeFrame(double delta);

private:
    double left = 0.0;
};
