#pragma once

// The game's answer to its window losing and regaining the keyboard focus: while another window
// has it, the game is minimised, every sound through the master bus holds where it is, and the game
// time stands still. Game build only. Main thread only.

struct GLFWwindow;

namespace WindowFocus {

// Holds the sound and stops the game time, keeping the time scale that was in force. A second
// loss without a gain in between changes nothing.
void Lose();
// Continues the sound and gives back the time scale kept at the loss, so a game its pause menu
// had stopped (time scale 0) stays stopped under the open menu. A gain without a loss before it
// (the first focus of a new window) changes nothing.
void Regain();
bool IsLost();

}  // namespace WindowFocus

// The window-focus callback: focused 0 minimises the window and loses the focus, anything else
// restores the window and regains it.
void OnWindowFocus(GLFWwindow* window, int focused);
