#pragma once

// The editor's hot-keys, read from the GUI library's keyboard state once a frame, each acting once
// per press (a held key does not repeat them): Ctrl+S save,
// Ctrl+Shift+S save as, Ctrl+O open, Ctrl+C copy and Ctrl+V paste the selected entity, Delete the
// selected entities, Shift+Escape close. Copy, paste and delete act on entities only while no text
// field has the keyboard, so editing text never deletes or duplicates entities. A key chord the
// editor answers is taken from the game playing in it: the player neither walks on Ctrl+S's S nor
// pauses on Shift+Escape.

namespace Editor {

// GLFW key codes, which the GUI library's GLFW back-end uses as its key indices.
enum EditorKey {
    KeyC = 67,
    KeyO = 79,
    KeyS = 83,
    KeyV = 86,
    KeyEscape = 256,
    KeyEnter = 257,
    KeyDelete = 261,
    KeyLeftShift = 340,
    KeyLeftControl = 341,
    KeyRightShift = 344,
    KeyRightControl = 345,
};

void HandleShortcuts();

}  // namespace Editor
