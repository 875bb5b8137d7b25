#pragma once

// What the GUI's windows draw under everything else, read and rewritten between ImGui::Render
// and the drawing of its data: each window's background, what of the display the open windows'
// opaque backgrounds and title bars leave uncovered (which alone needs a clear of its own), and
// the opaque backgrounds drawn as fills of their colour rather than shaded.

#include <imgui.h>

#include <vector>

struct ImGuiWindow;

namespace Editor {

// A part of a window that something drawn later in it replaces whole (a view's copy).
struct CoveredArea {
    const ImGuiWindow* window = nullptr;
    // min x, min y, max x, max y
    ImVec4 rect;
};

// The command whose first rectangle is the window's background: the first shape the window
// draws when its corners are square and it is neither collapsed nor without background; null
// when that rectangle is not found where the window places it.
ImDrawCmd* FindBackgroundCommand(const ImGuiWindow& window);

// The whole-pixel rectangles (min x, min y, max x, max y) of the display whose pixels do not all
// lie under an opaque background or title bar of a window drawn this frame, each of which
// replaces what the pixel held; none when the windows cover the display.
std::vector<ImVec4> UncoveredRects();

// Each opaque whole-pixel background of a window drawn this frame becomes a clear of its colour
// under a scissor, in its place in the drawing order, leaving out the covered areas given: the
// same pixels take the same colour, but a software renderer fills them as memory instead of
// shading each. Backgrounds are not found any more afterwards: after UncoveredRects.
void FillBackgrounds(const std::vector<CoveredArea>& covered);

bool IsWholeRect(const ImVec4& rect);
ImVec4 Intersection(const ImVec4& a, const ImVec4& b);
bool IsEmpty(const ImVec4& rect);

}  // namespace Editor
