#pragma once

// Keyboard and mouse-button state. Key codes are GLFW's (32 to 348) and, in the same number space,
// the mouse buttons 0 to 7; a negative code (-1) means no key, as an unbound action has.
//
// Two tables: the state now, written by the window's callbacks as events arrive, and the state at
// the end of the last frame, copied by EndInputFrame. A key went down this frame when it is down
// now and was not then, so every test made during that frame sees it, not only the first.
// Main thread only.

struct GLFWwindow;

// Called by the window layer when the window exists: sticky keys off, the callbacks installed.
void InitInput(GLFWwindow* window);

// The GLFW callbacks. Key states are read back from GLFW, so a repeat keeps a key down.
void KeyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void MouseButtonCallback(GLFWwindow* window, int button, int action, int mods);

// What the callbacks do once they have GLFW's state of the key: down is that state, action the
// event's GLFW_PRESS, GLFW_REPEAT or GLFW_RELEASE. GLFW's unknown key (-1) is ignored.
void HandleKeyEvent(int key, int action, bool down);
void HandleMouseButtonEvent(int button, bool down);

// False for no key and while input is disabled.
bool IsKeyDown(int key);
// Down now and not at the end of the last frame; logs the key on true.
bool IsKeyTriggered(int key);
// IsKeyTriggered without the log line.
bool IsKeyJustPressed(int key);

// While disabled every test answers false; the tables keep following the events.
void SetInputEnabled(bool enabled);
// The end of a frame: the state now becomes the state of the last frame.
void EndInputFrame();

#ifdef VONN_EDITOR
// The key of the latest key event (press, repeat or release) not yet read, else 0. Reading it
// marks it read.
int GetLastKeyPressed();
void ClearLastKeyPressed();
#endif
