#pragma once

// The editor program: start-up, the frame loop, the frame's interface and the shutdown, as free
// functions over the editor's shared state.

namespace Editor {

// The start-up sequence. False, with the reason written out, when the window, the GL context, the
// shaders or the sound banks cannot be had: the program then ends with exit code 1.
bool Init();
// Start-up once the main window and graphics stand: everything of Init after the window.
bool InitInWindow();
// The frame loop; returns once the main window is to close and no unsaved changes hold it open.
void Run();
// One pass of the frame loop.
void RunFrame();
// The shutdown: ExitInWindow, then the main window and graphics go and the temporary folder is
// removed.
void Exit();
// Everything of Exit while the main window and graphics still stand: the counterpart of
// InitInWindow, after which InitInWindow starts as a fresh program would.
void ExitInWindow();
// Ends what one run of the editor holds: play mode (the played world put back), every window (the
// scene camera with its window), the edited world's entities, systems and archetypes, the
// selection, the clipboard and the document with its popups.
void CloseSession();

void InitGui();
// Ends the GUI library's back-ends and context, which InitGui made.
void ExitGui();
// Window and popup backgrounds are opaque: a window opened over another never shows it through.
// A modal popup darkens what lies behind it.
void ApplyEditorStyle();
// Builds, updates and draws the whole interface for one frame.
void Update();
// The interface of one frame between the GUI library's new frame and its render: menus, hot-keys,
// the GUI library's own windows, every editor window, the popups, then the closed windows go.
void DrawInterface();
// Clears to black the parts of the window that the windows drawn this frame leave uncovered.
void ClearUncoveredWindow();
void CreateGameView();

// Asks the unsaved-changes question when the main window was marked to close with unsaved changes,
// and takes the close mark back meanwhile.
void HoldCloseForUnsavedChanges();

}  // namespace Editor
