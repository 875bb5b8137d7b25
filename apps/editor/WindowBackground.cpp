#include "apps/editor/WindowBackground.h"

#include <epoxy/gl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <deque>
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

bool IsDrawn(const ImGuiWindow& window) {
    return window.Active && !window.Hidden;
}

// The window's background command when the window is drawn this frame and its background opaque.
ImDrawCmd* OpaqueBackground(const ImGuiWindow& window) {
    if (!IsDrawn(window)) return nullptr;
    ImDrawCmd* background = FindBackgroundCommand(window);
    if (background == nullptr || !IsOpaque(FirstVertex(*window.DrawList, *background).col)) {
        return nullptr;
    }
    return background;
}

// What a window drawn this frame covers with opaque colour, within the clipping its background
// is drawn under; an empty rectangle when that is not known.
ImVec4 OpaqueRect(const ImGuiWindow& window) {
    const ImVec4 none(0.0f, 0.0f, 0.0f, 0.0f);
    if ((window.Flags & ImGuiWindowFlags_ChildWindow) != 0) return none;
    const ImDrawCmd* background = OpaqueBackground(window);
    if (background == nullptr) return none;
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

// The edges within [from, to], in order, with both ends.
std::vector<float> Edges(std::vector<float> edges, float from, float to) {
    for (float& edge : edges) edge = std::clamp(edge, from, to);
    edges.insert(edges.end(), {from, to});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

// The edges of the rectangles cut the area into cells, each wholly inside or outside every
// rectangle; the cells outside all of them, joined along their rows.
std::vector<ImVec4> CellsOutside(const std::vector<ImVec4>& rects, const ImVec4& area) {
    std::vector<float> xs;
    std::vector<float> ys;
    for (const ImVec4& rect : rects) {
        xs.insert(xs.end(), {rect.x, rect.z});
        ys.insert(ys.end(), {rect.y, rect.w});
    }
    xs = Edges(xs, area.x, area.z);
    ys = Edges(ys, area.y, area.w);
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

struct Fill {
    ImVec4 rect;
    ImU32 colour = 0;
};

// This frame's fills, read when the GUI renders; a deque keeps each in place.
std::deque<Fill>& Fills() {
    static std::deque<Fill> fills;
    return fills;
}

// Run by the GUI back-end in draw order; a clear changes nothing the back-end's draws rely on.
void DrawFill(const ImDrawList*, const ImDrawCmd* command) {
    const auto* fill = static_cast<const Fill*>(command->UserCallbackData);
    const ImDrawData* drawData = ImGui::GetDrawData();
    const ImVec2 origin = drawData->DisplayPos;
    const ImVec4 colour = ImGui::ColorConvertU32ToFloat4(fill->colour);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(fill->rect.x - origin.x),
              static_cast<GLint>(drawData->DisplaySize.y - (fill->rect.w - origin.y)),
              static_cast<GLsizei>(fill->rect.z - fill->rect.x),
              static_cast<GLsizei>(fill->rect.w - fill->rect.y));
    glClearColor(colour.x, colour.y, colour.z, colour.w);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The background's rectangle, the first six indices of its command, gives way to fills of rects.
void ReplaceWithFills(ImDrawList& list, ImDrawCmd* background, const std::vector<ImVec4>& rects,
                      ImU32 colour) {
    ImDrawCmd fill = *background;
    fill.ElemCount = 0;
    fill.UserCallback = DrawFill;
    background->IdxOffset += 6;
    background->ElemCount -= 6;
    int at = static_cast<int>(background - list.CmdBuffer.begin());
    for (const ImVec4& rect : rects) {
        Fills().push_back({rect, colour});
        fill.UserCallbackData = &Fills().back();
        list.CmdBuffer.insert(list.CmdBuffer.begin() + at++, fill);
    }
}

bool HasUnitPixels() {
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    return scale.x == 1.0f && scale.y == 1.0f;
}

}  // namespace

ImVec4 Intersection(const ImVec4& a, const ImVec4& b) {
    return ImVec4(std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w));
}

bool IsEmpty(const ImVec4& rect) {
    return rect.z <= rect.x || rect.w <= rect.y;
}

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
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const ImVec4 display(0.0f, 0.0f, std::floor(size.x), std::floor(size.y));
    // Pixels of another size than the GUI's units: the whole display.
    if (!HasUnitPixels()) return {display};
    std::vector<ImVec4> rects;
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        const ImVec4 rect = WholePixelsOf(OpaqueRect(*window));
        if (!IsEmpty(rect)) rects.push_back(rect);
    }
    return CellsOutside(rects, display);
}

void FillBackgrounds(const std::vector<CoveredArea>& covered) {
    Fills().clear();
    if (!HasUnitPixels()) return;
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        ImDrawCmd* background = OpaqueBackground(*window);
        if (background == nullptr) continue;
        const ImVec4 area =
            Intersection(ImVec4(window->Pos.x, window->Pos.y + window->TitleBarHeight(),
                                window->Pos.x + window->Size.x, window->Pos.y + window->Size.y),
                         background->ClipRect);
        if (IsEmpty(area) || !IsWholeRect(area)) continue;
        std::vector<ImVec4> keptOut;
        for (const CoveredArea& part : covered) {
            if (part.window == window && IsWholeRect(part.rect)) keptOut.push_back(part.rect);
        }
        const ImU32 colour = FirstVertex(*window->DrawList, *background).col;
        ReplaceWithFills(*window->DrawList, background, CellsOutside(keptOut, area), colour);
    }
}

}  // namespace Editor
