#pragma once

// The editor's main menu bar: File, Entity, Windows and Audio. The shortcut texts beside the items
// are labels only; Shortcuts.h handles the keys. Escape closes whatever menu is open.

namespace Editor {

// Closes the open menus first when Escape went down in this frame.
void DrawMenuBar();
// The items of the Windows menu: one per window class, shown by the window's title and
// check-marked while it is open, then the GUI library's own windows. Choosing a window opens it
// when it is closed and brings it in front of the others.
void DrawWindowsMenu();

}  // namespace Editor
