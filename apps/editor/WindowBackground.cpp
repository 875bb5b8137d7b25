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

// The pixels wholly inside: a pixel the rectangle cuts through is not covered by it.
ImVec4 WholePixelsOf(const ImVec4& rect) {
    return ImVec4(std::ceil(rect.x), std::ceil(rect.y), std::floor(rect.z), std::floor(rect.w));
}

// The edges within [0, extent], in order, with both ends.
std::vector<float> Edges(std::vector<float> edges, float extent) {
    for (float& edge : edges) edge = std::clamp(edge, 0.0f, extent);
    edges.insert(edges.end(), {0.0f, extent});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

// The edges of the rectangles cut the display into cells, each wholly inside or outside every
// rectangle; the cells outside all of them, joined along their rows.
std::vector<ImVec4> CellsOutside(const std::vector<ImVec4>& rects, const ImVec2& display) {
    std::vector<float> xs;
    std::vector<float> ys;
    for (const ImVec4& rect : rects) {
        xs.insert(xs.end(), {rect.x, rect.z});
        ys.insert(ys.end(), {rect.y, rect.w});
    }
    xs = Edges(xs, display.x);
    ys = Edges(ys, display.y);
    std::vector<ImVec4> outside;
    for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
        bool joining = false;
        for (std::size_t column = 0; column + 1 < xs.size(); ++column) {
            const bool covered = std::any_of(rects.begin(), rects.end(), [&](const ImVec4& rect) {
                return Contains(rect, xs[column], ys[row]);
            });
            if (covered) {
                joining = false;
            } else if (joining) {
                outside.back().z = xs[column + 1];
            } else {
                outside.emplace_back(xs[column], ys[row], xs[column + 1], ys[row + 1]);
                joining = true;
            }
        }
    }
    return outside;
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

std::vector<ImVec4> UncoveredRects() {
    const ImGuiIO& io = ImGui::GetIO();
    const ImVec2 display(std::floor(io.DisplaySize.x), std::floor(io.DisplaySize.y));
    // Pixels of another size than the GUI's units: the whole display.
    if (io.DisplayFramebufferScale.x != 1.0f || io.DisplayFramebufferScale.y != 1.0f) {
        return {ImVec4(0.0f, 0.0f, display.x, display.y)};
    }
    std::vector<ImVec4> rects;
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        const ImVec4 rect = WholePixelsOf(OpaqueRect(*window));
        if (rect.z > rect.x && rect.w > rect.y) rects.push_back(rect);
    }
    return CellsOutside(rects, display);
}

}  // namespace Editor
