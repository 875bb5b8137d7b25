#pragma once

// What the GUI's windows draw under everything else: each window's background, and what of the
// display the open windows' opaque backgrounds and title bars leave uncovered, which alone needs a
// clear of its own. Read between ImGui::Render and the drawing of its data.

#include <imgui.h>

#include <vector>

struct ImGuiWindow;

namespace Editor {

// The command whose first rectangle is the window's background: the first shape the window
// draws when its corners are square and it is neither collapsed nor without background; null
// when that rectangle is not found where the window places it.
ImDrawCmd* FindBackgroundCommand(const ImGuiWindow& window);

// The whole-pixel rectangles (min x, min y, max x, max y) of the display whose pixels do not all
// lie under an opaque background or title bar of a window drawn this frame, each of which
// replaces what the pixel held; none when the windows cover the display.
std::vector<ImVec4> UncoveredRects();

bool IsWholeRect(const ImVec4& rect);

}  // namespace Editor
