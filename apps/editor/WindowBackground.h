#pragma once

// What the GUI's windows draw under everything else: each window's background, and whether the
// open windows' opaque backgrounds and title bars cover the whole display, which then needs no
// clear of its own. Read between ImGui::Render and the drawing of its data.

#include <imgui.h>

struct ImGuiWindow;

namespace Editor {

// The command whose first rectangle is the window's background: the first shape the window
// draws when its corners are square and it is neither collapsed nor without background; null
// when that rectangle is not found where the window places it.
ImDrawCmd* FindBackgroundCommand(const ImGuiWindow& window);

// Whether every pixel of the display lies under an opaque, whole-pixel background or title bar of
// a window drawn this frame, each of which replaces what the pixel held.
bool WindowsCoverDisplay();

bool IsWholeRect(const ImVec4& rect);

}  // namespace Editor
