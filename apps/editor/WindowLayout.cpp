#include "apps/editor/WindowLayout.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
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

void KeepTitleBarReachable(const char* windowName) {
    const ImGuiWindow* window = ImGui::FindWindowByName(windowName);
    if (window == nullptr) return;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const glm::vec2 reachable = TitleBarReachablePosition(
        {window->Pos.x, window->Pos.y, window->Size.x, window->Size.y}, ImGui::GetFrameHeight(),
        {viewport->WorkPos.x, viewport->WorkPos.y, viewport->WorkSize.x, viewport->WorkSize.y});
    // Moved before it is drawn, so a drag never shows it out of reach.
    if (reachable.x != window->Pos.x || reachable.y != window->Pos.y) {
        ImGui::SetNextWindowPos(ImVec2(reachable.x, reachable.y));
    }
}

}  // namespace Editor
