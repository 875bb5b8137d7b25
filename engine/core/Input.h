#pragma once

// Keyboard and mouse-button state. Key codes are GLFW's (32 to 348) and, in the same number space,
// the mouse buttons 0 to 7; a negative code (-1) means no key, as an unbound action has.
//
// The window's callbacks record each key's state as events arrive and count its presses (changes
// from up to down). A frame sees every press once, however short: the key went down in the first
// frame whose tests come after the press, and reads as down in that frame even when it was let go
// before. A second press before that frame's end counts in the frame after. Every test made during
// a frame answers alike, not only the first; EndInputFrame closes the frame. A held key goes down
// once and stays down. Main thread only.

#include <glm/vec2.hpp>
#include <optional>

struct GLFWwindow;

// Called by the window layer when the window exists: no key held, sticky keys off, the callbacks
// installed.
void InitInput(GLFWwindow* window);

// The GLFW callbacks. Key states are read back from GLFW, so a repeat keeps a key down.
void KeyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void MouseButtonCallback(GLFWwindow* window, int button, int action, int mods);

// What the callbacks do once they have GLFW's state of the key: down is that state, action the
// event's GLFW_PRESS, GLFW_REPEAT or GLFW_RELEASE. GLFW's unknown key (-1) is ignored.
void HandleKeyEvent(int key, int action, bool down);
// cursor: where the pointer was, in window pixels, when the button changed; unknown when absent.
void HandleMouseButtonEvent(int button, bool down, std::optional<glm::vec2> cursor = {});

// Held now, or pressed since the last frame ended; false for no key and while input is disabled.
bool IsKeyDown(int key);
// A press not yet counted by an earlier frame; logs the key on true.
bool IsKeyTriggered(int key);
// IsKeyTriggered without the log line.
bool IsKeyJustPressed(int key);
// The share of the frame's span of time, from the last frame's end to now, for which the key was
// held, 0 to 1: in the frame it is let go in, the part of the frame it was still held, even when
// pressed and let go within the frame; 1 in the frames before while it is down. Events are timed
// on the frame clock's real time as they are handed over, so a press and a release handed over
// together count as a hold of next to nothing. 0 for no key and while input is disabled.
float GetKeyHeldShare(int key);
// Where the pointer was, in window pixels, when the press this frame counts of the mouse button
// went down; none when the frame counts no press of it or the press came without a position.
std::optional<glm::vec2> GetPressCursor(int button);
// The number of frames ended since the program started; never goes back, not even on ResetInput.
unsigned long GetInputFrameNumber();

// While disabled every test answers false; the tables keep following the events.
void SetInputEnabled(bool enabled);
// The end of a frame: the press it counted of each key is used up.
void EndInputFrame();
// Every key up, no press waiting, input enabled, no last key: the state of a new window.
void ResetInput();

#ifdef VONN_EDITOR
// The editor took the key for one of its own shortcuts: the game never gets this press, and while
// the key stays held it reads as up to the game, until it is let go. The GUI still sees it.
void TakeKeyFromGame(int key);

// The key of the latest key event (press, repeat or release) not yet read, else 0. Reading it
// marks it read.
int GetLastKeyPressed();
void ClearLastKeyPressed();
#endif
