#include "apps/editor/WindowBackground.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Editor {

namespace {

bool IsWhole(float value) {
    return std::floor(value) == value;
}

const ImDrawVert& FirstVertex(const ImDrawList& list, const ImDrawCmd& command) {
    return list.VtxBuffer[static_cast<int>(command.VtxOffset + list.IdxBuffer[command.IdxOffset])];
}

bool IsOpaque(ImU32 colour) {
    return ((colour >> IM_COL32_A_SHIFT) & 0xFFu) == 0xFFu;
}

// The title bar is drawn in one of these, as the window has focus or not.
bool TitleBarsAreOpaque() {
    const ImGuiStyle& style = ImGui::GetStyle();
    return style.Colors[ImGuiCol_TitleBg].w >= 1.0f &&
           style.Colors[ImGuiCol_TitleBgActive].w >= 1.0f;
}

// What a window drawn this frame covers with opaque colour, within the clipping its background
// is drawn under; an empty rectangle when that is not known.
ImVec4 OpaqueRect(const ImGuiWindow& window) {
    const ImVec4 none(0.0f, 0.0f, 0.0f, 0.0f);
    const bool drawn =
        window.Active && !window.Hidden && (window.Flags & ImGuiWindowFlags_ChildWindow) == 0;
    if (!drawn) return none;
    const ImDrawCmd* background = FindBackgroundCommand(window);
    if (background == nullptr || !IsOpaque(FirstVertex(*window.DrawList, *background).col)) {
        return none;
    }
    const float titleBar = window.TitleBarHeight();
    const float top =
        titleBar > 0.0f && TitleBarsAreOpaque() ? window.Pos.y : window.Pos.y + titleBar;
    const ImVec4& clip = background->ClipRect;
    return ImVec4(std::max(window.Pos.x, clip.x), std::max(top, clip.y),
                  std::min(window.Pos.x + window.Size.x, clip.z),
                  std::min(window.Pos.y + window.Size.y, clip.w));
}

bool Contains(const ImVec4& rect, float x, float y) {
    return rect.x <= x && x < rect.z && rect.y <= y && y < rect.w;
}

// The edges of the rectangles cut the display into cells, each wholly inside or outside every
// rectangle: the display is covered when every cell's corner lies in one of them.
bool RectsCover(const std::vector<ImVec4>& rects, const ImVec2& display) {
    std::vector<float> xs{0.0f};
    std::vector<float> ys{0.0f};
    for (const ImVec4& rect : rects) {
        xs.insert(xs.end(), {rect.x, rect.z});
        ys.insert(ys.end(), {rect.y, rect.w});
    }
    for (const float x : xs) {
        for (const float y : ys) {
            if (x < 0.0f || x >= display.x || y < 0.0f || y >= display.y) continue;
            const bool covered = std::any_of(rects.begin(), rects.end(), [&](const ImVec4& rect) {
                return Contains(rect, x, y);
            });
            if (!covered) return false;
        }
    }
    return true;
}

}  // namespace

bool IsWholeRect(const ImVec4& rect) {
    return IsWhole(rect.x) && IsWhole(rect.y) && IsWhole(rect.z) && IsWhole(rect.w);
}

ImDrawCmd* FindBackgroundCommand(const ImGuiWindow& window) {
    if ((window.Flags & ImGuiWindowFlags_NoBackground) != 0 || window.Collapsed ||
        window.WindowRounding > 0.0f || window.DrawList == nullptr) {
        return nullptr;
    }
    ImDrawList& list = *window.DrawList;
    ImDrawCmd* first = std::find_if(list.CmdBuffer.begin(), list.CmdBuffer.end(),
                                    [](const ImDrawCmd& command) { return command.ElemCount > 0; });
    if (first == list.CmdBuffer.end() || first->UserCallback != nullptr || first->ElemCount < 6) {
        return nullptr;
    }
    const ImDrawIdx* index = list.IdxBuffer.Data + first->IdxOffset;
    const ImDrawVert* vertex = list.VtxBuffer.Data + first->VtxOffset;
    const unsigned corner = index[0];
    const bool oneRectangle = index[1] == corner + 1 && index[2] == corner + 2 &&
                              index[3] == corner && index[4] == corner + 2 &&
                              index[5] == corner + 3;
    if (!oneRectangle) return nullptr;
    const ImVec2 min(window.Pos.x, window.Pos.y + window.TitleBarHeight());
    const ImVec2 max(window.Pos.x + window.Size.x, window.Pos.y + window.Size.y);
    const ImVec2 drawnMin = vertex[corner].pos;
    const ImVec2 drawnMax = vertex[corner + 2].pos;
    const bool isBackground =
        drawnMin.x == min.x && drawnMin.y == min.y && drawnMax.x == max.x && drawnMax.y == max.y;
    return isBackground ? first : nullptr;
}

bool WindowsCoverDisplay() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    if (!IsWhole(display.x) || !IsWhole(display.y)) return false;
    std::vector<ImVec4> rects;
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        const ImVec4 rect = OpaqueRect(*window);
        if (rect.z <= rect.x || rect.w <= rect.y) continue;
        // A rectangle of fractional edges leaves the pixels at its edges partly covered.
        if (!IsWholeRect(rect)) return false;
        rects.push_back(rect);
    }
    return RectsCover(rects, display);
}

}  // namespace Editor
