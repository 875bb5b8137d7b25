#pragma once

// The base of every editor window: its title (also its GUI identifier and the key of its saved
// layout), its open flag and its GUI window flags. The window registry creates subclasses by their
// reflection name with their constructor without arguments and calls DrawWindow once a frame;
// subclasses supply Draw.

#include <cstdarg>
#include <rttr/registration>
#include <rttr/type>
#include <string>

#include "apps/editor/WindowLayout.h"

class EditorWindowBlocks {
public:
    // Formats the title printf-style and logs its creation.
    explicit EditorWindowBlocks(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual ~EditorWindowBlocks() = default;
    EditorWindowBlocks(const EditorWindowBlocks&) = delete;
    EditorWindowBlocks& operator=(const EditorWindowBlocks&) = delete;

    // Begins the window (at its place in the default layout the first time it is ever shown, and
    // again after the main window is resized until the user moves or resizes it; never with its
    // title bar out of the mouse's reach, never moved by the user over all that shows of another),
    // draws the content, ends the window. The content is drawn also while the window is
    // collapsed.
    void DrawWindow();
    // The window's content, between its begin and end.
    virtual void Draw() {}

    // False once the user pressed the window's close button.
    bool IsOpen() const { return open; }
    // The next time it is drawn the window comes in front of the others and takes the focus.
    void BringToFront() { toFront = true; }
    const std::string& GetName() const { return name; }
    void SetName(const char* format, va_list arguments);

    RTTR_ENABLE()

protected:
    bool open = true;
    int windowFlags = 0;
    std::string name;

private:
    // True when it placed the window in this frame.
    bool PlaceInLayout();
    void NoteUserPlacement();
    static bool SameRect(const Editor::WindowRect& a, const Editor::WindowRect& b);

    // The layout rectangle last given to the window, and whether it still stands there.
    Editor::WindowRect layoutRect;
    bool placed = false;
    bool followsLayout = true;
    bool toFront = false;
};

namespace Editor {
// The class metadata that names a window class's title, so that the Windows menu can offer a
// window under the title it will show before it is open. Every window class registers it with
// the title its constructor gives.
rttr::detail::metadata WindowTitleMetadata(const char* title);
// The title the window class of that reflection name registered, or the name itself when it
// registered none.
std::string GetWindowTitle(const std::string& typeName);
}  // namespace Editor
