#pragma once

// The game program: start-up, the frame loop and shutdown of Wyrmgate, run from the folder that
// holds "assets" and "Shaders". Main thread only.

class World;

namespace Game {

// Makes the current world "Hello", opens the full-screen window with its GL context and every
// shader, starts the sound, seeds the random numbers from the clock, loads the intro world and
// initialises its systems (no fade-in), prepares the timeout overlay and reads the key bindings.
// False when the game cannot run - "Shaders" or "assets/SFX" missing, no window, no OpenGL 4.5,
// no sound system - after one line on standard error saying why; what was started is shut down
// again and the program ends with exit code 1.
[[nodiscard]] bool Init();

// Runs frames until the window is asked to close.
void Run();

// One frame, in this order: frame start time, sound update, mouse mapping, the debug world keys
// (while Left Ctrl and Left Alt are held), the full-screen toggle, clear to black, the world
// update, the timeout overlay, the end of the input frame, buffer swap, window events, frame time.
void RunFrame(World& world);

// Releases graphics and the window, then the sound. The world's systems get no "Exit".
void Exit();

}  // namespace Game
