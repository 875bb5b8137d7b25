#include "apps/editor/WindowLayout.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace Editor {

namespace {

// Fractions of the area below the menu bar: left, top, right, bottom; and how many title bars
// the window is moved in from the tile's top-left corner.
struct Tile {
    float left;
    float top;
    float right;
    float bottom;
    int cascade = 0;
};

constexpr float leftColumn = 0.1875f;    // 240 of 1280 pixels
constexpr float middleSplit = 0.46875f;  // 600 of 1280
constexpr float rightColumn = 0.75f;     // 960 of 1280
constexpr float upperRows = 0.6f;

// How much of a title bar's width stays in sight, in title bar heights: room for the collapse
// arrow, the close button and a grip between them.
constexpr float titleBarsInSight = 4.0f;

// The strip of a window that stays in sight: as wide as the part of a title bar kept in reach, as
// tall as a title bar.
glm::vec2 StripInSight(float titleBar) {
    return {titleBarsInSight * titleBar, titleBar};
}

// Windows that share a tile are the ones a docked editor would stack as tabs; only the first of
// each pair opens at start-up, and the second opens cascaded over it, leaving the first one's
// title bar in sight.
const std::unordered_map<std::string, Tile>& Tiles() {
    static const std::unordered_map<std::string, Tile> tiles = {
        {"Entity Info Window", {0.0f, 0.0f, leftColumn, upperRows}},
        {"Assets", {0.0f, upperRows, leftColumn, 1.0f}},
        {"Scene", {leftColumn, 0.0f, middleSplit, upperRows}},
        {"Game", {middleSplit, 0.0f, rightColumn, upperRows}},
        {"DebugLog", {leftColumn, upperRows, rightColumn, 1.0f}},
        {"HistoryWindow", {leftColumn, upperRows, rightColumn, 1.0f, 1}},
        {"Properties", {rightColumn, 0.0f, 1.0f, upperRows}},
        {"Current Systems", {rightColumn, upperRows, 1.0f, 0.8f}},
        {"World Settings", {rightColumn, upperRows, 1.0f, 0.8f, 1}},
        {"Custom Inputs", {rightColumn, 0.8f, 1.0f, 1.0f}},
    };
    return tiles;
}

}  // namespace

WindowRect DefaultWindowRect(const std::string& title, glm::vec2 display, float menuBar) {
    const float areaHeight = display.y - menuBar;
    const auto found = Tiles().find(title);
    if (found == Tiles().end()) return {0.0f, menuBar, 250.0f, 250.0f};
    const Tile& tile = found->second;
    // A window's title bar is as tall as the menu bar.
    const float inset = static_cast<float>(tile.cascade) * menuBar;
    return {tile.left * display.x + inset, menuBar + tile.top * areaHeight + inset,
            (tile.right - tile.left) * display.x - inset,
            (tile.bottom - tile.top) * areaHeight - inset};
}

glm::vec2 TitleBarReachablePosition(const WindowRect& window, float titleBar,
                                    const WindowRect& area) {
    const float inSight = std::min(window.width, titleBarsInSight * titleBar);
    const float x = std::clamp(window.x, area.x + inSight - window.width,
                               std::max(area.x, area.x + area.width - inSight));
    const float y = std::max(std::min(window.y, area.y + area.height - titleBar), area.y);
    return {x, y};
}

glm::vec2 WholeInSightPosition(const WindowRect& window, const WindowRect& area) {
    const float x = std::max(std::min(window.x, area.x + area.width - window.width), area.x);
    const float y = std::max(std::min(window.y, area.y + area.height - window.height), area.y);
    return {x, y};
}

namespace {

float Right(const WindowRect& rect) {
    return rect.x + rect.width;
}
float Bottom(const WindowRect& rect) {
    return rect.y + rect.height;
}

WindowRect Intersection(const WindowRect& a, const WindowRect& b) {
    const float x = std::max(a.x, b.x);
    const float y = std::max(a.y, b.y);
    return {x, y, std::min(Right(a), Right(b)) - x, std::min(Bottom(a), Bottom(b)) - y};
}

// The strip of shown that must stay uncovered across each axis: keep, or all of a smaller window.
glm::vec2 StripKept(const WindowRect& shown, glm::vec2 keep) {
    return {std::min(keep.x, shown.width), std::min(keep.y, shown.height)};
}

// The window leaves no strip of shown wide or tall enough uncovered.
bool Covers(const WindowRect& window, const WindowRect& shown, glm::vec2 keep) {
    const glm::vec2 strip = StripKept(shown, keep);
    return window.x < shown.x + strip.x && Right(window) > Right(shown) - strip.x &&
           window.y < shown.y + strip.y && Bottom(window) > Bottom(shown) - strip.y;
}

// The positions that slide the window just far enough to uncover a strip of shown on one side:
// its left, right, top or bottom.
std::vector<glm::vec2> UncoveringSlides(const WindowRect& window, const WindowRect& shown,
                                        glm::vec2 keep) {
    const glm::vec2 strip = StripKept(shown, keep);
    return {{shown.x + strip.x, window.y},
            {Right(shown) - strip.x - window.width, window.y},
            {window.x, shown.y + strip.y},
            {window.x, Bottom(shown) - strip.y - window.height}};
}

float DistanceSquared(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

WindowRect Rect(const ImGuiWindow& window) {
    return {window.Pos.x, window.Pos.y, window.Size.x, window.Size.y};
}

// The main window below the menu bar.
WindowRect MainArea() {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    return {viewport->WorkPos.x, viewport->WorkPos.y, viewport->WorkSize.x, viewport->WorkSize.y};
}

// The windows a user moves by their title bars, shown in this frame or the last; popups, menus,
// tooltips, child regions and overlays without a title bar are not among them.
bool IsMovableWindow(const ImGuiWindow& window) {
    const ImGuiWindowFlags notMovable = ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Popup |
                                        ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_NoTitleBar |
                                        ImGuiWindowFlags_NoMove;
    return (window.Active || window.WasActive) && !window.Hidden &&
           (window.Flags & notMovable) == 0;
}

// Taken by the mouse and dragged: a click alone, which brings a window in front, leaves it where
// it is. A popup is moved over the windows on purpose.
bool IsDraggedByUser(const ImGuiWindow& window) {
    const ImGuiWindow* moving = ImGui::GetCurrentContext()->MovingWindow;
    return moving != nullptr && moving->RootWindow == &window &&
           (window.Flags & ImGuiWindowFlags_Popup) == 0 &&
           ImGui::IsMouseDragging(ImGuiMouseButton_Left);
}

std::vector<WindowRect> OtherMovableWindows(const ImGuiWindow& moved) {
    std::vector<WindowRect> others;
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (window != &moved && IsMovableWindow(*window)) others.push_back(Rect(*window));
    }
    return others;
}

}  // namespace

glm::vec2 UncoveringPosition(const WindowRect& window, const std::vector<WindowRect>& others,
                             glm::vec2 keep, float titleBar, const WindowRect& area) {
    const glm::vec2 wanted(window.x, window.y);
    WindowRect at = window;
    const auto reachable = [&](glm::vec2 position) {
        return TitleBarReachablePosition({position.x, position.y, window.width, window.height},
                                         titleBar, area) == position;
    };
    // Each pass slides the window off one window it covers; a slide may cover another, so there
    // are as many passes as windows, and the last position holds when they run out.
    for (std::size_t pass = 0; pass < others.size(); ++pass) {
        const auto covered = std::find_if(others.begin(), others.end(), [&](const WindowRect& o) {
            const WindowRect shown = Intersection(o, area);
            return shown.width > 0.0f && shown.height > 0.0f && Covers(at, shown, keep);
        });
        if (covered == others.end()) break;
        const std::vector<glm::vec2> slides =
            UncoveringSlides(at, Intersection(*covered, area), keep);
        std::optional<glm::vec2> nearest;
        for (const glm::vec2 slide : slides) {
            if (!reachable(slide)) continue;
            if (!nearest || DistanceSquared(slide, wanted) < DistanceSquared(*nearest, wanted)) {
                nearest = slide;
            }
        }
        if (!nearest) break;
        at.x = nearest->x;
        at.y = nearest->y;
    }
    return {at.x, at.y};
}

void KeepTitleBarReachable(const char* windowName) {
    ImGuiWindow* window = ImGui::FindWindowByName(windowName);
    if (window == nullptr) return;
    const WindowRect area = MainArea();
    const float titleBar = ImGui::GetFrameHeight();
    glm::vec2 held = TitleBarReachablePosition(Rect(*window), titleBar, area);
    if (IsDraggedByUser(*window)) {
        held = UncoveringPosition({held.x, held.y, window->Size.x, window->Size.y},
                                  OtherMovableWindows(*window), StripInSight(titleBar), titleBar,
                                  area);
    }
    // Moved before it is drawn, so a drag never shows it out of reach or over another.
    if (held.x != window->Pos.x || held.y != window->Pos.y) {
        ImGui::SetNextWindowPos(ImVec2(held.x, held.y));
    }
}

void BringWholeIntoSight(const char* windowName) {
    ImGuiWindow* window = ImGui::FindWindowByName(windowName);
    if (window == nullptr) return;
    const glm::vec2 whole = WholeInSightPosition(Rect(*window), MainArea());
    if (whole.x != window->Pos.x || whole.y != window->Pos.y) {
        ImGui::SetNextWindowPos(ImVec2(whole.x, whole.y));
    }
}

void KeepPointerOnWindowUnderIt() {
    ImGuiContext& context = *ImGui::GetCurrentContext();
    // A drag under way keeps its window; a modal popup keeps the pointer from what lies behind.
    if (context.HoveredWindow == nullptr || context.MovingWindow != nullptr ||
        context.ActiveId != 0 || ImGui::GetTopMostPopupModal() != nullptr) {
        return;
    }
    const ImVec2 pointer = context.IO.MousePos;
    if (context.HoveredWindow->OuterRectClipped.Contains(pointer)) return;
    // Front to back; the windows began in the last frame, as the GUI library's own search sees
    // them at the start of a frame.
    for (int index = context.Windows.Size - 1; index >= 0; --index) {
        ImGuiWindow* window = context.Windows[index];
        if (!window->WasActive || window->Hidden ||
            (window->Flags & ImGuiWindowFlags_NoMouseInputs) != 0) {
            continue;
        }
        if (window->OuterRectClipped.Contains(pointer)) {
            context.HoveredWindow = window;
            context.HoveredWindowUnderMovingWindow = window;
            return;
        }
    }
}

}  // namespace Editor
