#pragma once

// The ten named input actions game code asks for, each bound to one key code of the input layer
// (a GLFW key or a mouse button; -1 unbound). The bindings are read at start-up from the
// key-binding file and, in the editor, rebound and written back. Main thread only.

#include <string>
#include <vector>

enum InputAction {
    MoveLeft,
    MoveRight,
    MoveUp,
    MoveDown,
    Attack1,
    Attack2,
    Attack3,
    Dash,
    FullScreen,
    PauseMenu,
    TotalKeys,  // the number of actions, not an action
};

// Whether the action's key is down / went down this frame (see IsKeyDown, IsKeyTriggered). An
// unbound action, or a value outside the actions, is never down.
bool IsActionDown(int action);
bool IsActionTriggered(int action);
// The share of the frame for which the action's key was held (see GetKeyHeldShare); 0 unbound.
float GetActionHeldShare(int action);

// "assets/CustomKeys/KeysLayout.txt".
std::string GetKeyLayoutPath();

// Unbinds every action, then binds them from the key-binding file: ten key codes in action order.
// A file that stops early or holds a value that is not a 32-bit integer leaves the actions from
// there on unbound. The editor replaces a file that is not JSON at all with the current (unbound)
// layout, keeping the old content beside it as "<file>.bak"; the game never writes the file.
void LoadKeyLayout();
void LoadKeyLayoutFrom(const std::string& path);

#ifdef VONN_EDITOR
// The bound key code, -1 when unbound or for a value outside the actions.
int GetActionKey(int action);
// Binds the key and marks the layout for the next SaveKeyLayout; a value outside the actions is
// ignored.
void SetActionKey(int action, int key);
// The action names in action order.
const std::vector<std::string>& GetActionNames();
// Writes the layout when an action was rebound since the last save; the mark is cleared by the
// attempt, whether it succeeded or not.
void SaveKeyLayout();
void SaveKeyLayoutTo(const std::string& path);
#endif
