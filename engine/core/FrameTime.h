#pragma once

#include <functional>

// The one frame clock every moving thing reads. Each frame loop calls BeginFrameTime first and
// UpdateFrameTime last; what UpdateFrameTime measures is used by the next frame's updates. The
// delta time is the real frame time multiplied by the time scale, so a time scale of 0 freezes the
// game while the loop, rendering and input go on. Main thread only.

// Notes the start of the frame.
void BeginFrameTime();
// Closes the frame: measures it and advances the game time. Returns the frames per second, or 0
// while the clock is stopped.
double UpdateFrameTime();
// Sets this frame's times by hand (the editor's single step): the unscaled delta is the argument,
// the delta time that times the time scale, and the game time advances by it.
void SetFrameTime(float unscaledSeconds);
// Stops or starts the clock. The first frame measured after a start counts from the start itself,
// never from a frame noted before the clock stopped.
void SetTimeRunning(bool running);
void SetTimeScale(float scale);
// While held, the game time stands still (a delta time of 0) whatever the time scale, while the
// unscaled frame time is still measured: what must move meanwhile (a fade that shows a world
// before it runs) moves by that. Independent of the time scale, which others set and restore.
void SetGameTimeHeld(bool held);
bool IsGameTimeHeld();

// Game times closer than this are the same instant. A timer kept in floats that should run out
// exactly at the end of a frame may be left with a rounding residue; compared with this, it does
// not wait a whole frame longer for it.
constexpr double kSameInstant = 1e-5;

// Scaled seconds of the last frame; 0 while the clock is stopped.
double GetDeltaTime();
// The delta time the last frame gave whether the game time is held or not: what shows a held
// world to the player (a fade over it) moves by it while the world itself stands still. It is the
// delta time while nothing holds the game time, and 0 while the clock is stopped.
double GetUnheldDeltaTime();
// Seconds of the last frame before scaling.
double GetUnscaledDeltaTime();
// The game time: the sum of every delta time.
double GetTotalTime();
// The frame loop's rate over the last frame, measured whether the clock runs or not.
double GetFramesPerSecond();
double GetTimeScale();
bool IsTimeRunning();

// The source of real time in seconds (a steady clock unless replaced). Tests inject their own;
// an empty function restores the steady clock.
void SetTimeSource(std::function<double()> source);
