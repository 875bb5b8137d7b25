#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <glm/vec2.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/EditorWindowBlocks.h"
#include "apps/editor/WindowLayout.h"
#include "apps/editor/WindowRegistry.h"
#include "support/HeadlessGui.h"

namespace Editor {
// For the checks' messages.
bool operator==(const WindowRect& a, const WindowRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
std::ostream& operator<<(std::ostream& out, const WindowRect& rect) {
    return out << "(" << rect.x << ", " << rect.y << ") " << rect.width << " by " << rect.height;
}
}  // namespace Editor

namespace {

bool Overlap(const Editor::WindowRect& a, const Editor::WindowRect& b) {
    const float epsilon = 0.01f;
    return a.x + a.width > b.x + epsilon && b.x + b.width > a.x + epsilon &&
           a.y + a.height > b.y + epsilon && b.y + b.height > a.y + epsilon;
}

TEST(WindowLayoutTest, StartUpWindowsTileTheMainWindowWithoutOverlaps) {
    const std::vector<std::string> titles = {
        "DebugLog",        "Properties", "Entity Info Window", "Game",
        "Current Systems", "Scene",      "Custom Inputs",      "Assets"};
    const glm::vec2 display(1280, 720);
    const float menuBar = 19.0f;
    float area = 0.0f;
    std::vector<Editor::WindowRect> rects;
    for (const std::string& title : titles) {
        const Editor::WindowRect rect = Editor::DefaultWindowRect(title, display, menuBar);
        EXPECT_GE(rect.x, 0.0f) << title;
        EXPECT_GE(rect.y, menuBar) << title;
        EXPECT_LE(rect.x + rect.width, display.x + 0.01f) << title;
        EXPECT_LE(rect.y + rect.height, display.y + 0.01f) << title;
        for (std::size_t other = 0; other < rects.size(); ++other) {
            EXPECT_FALSE(Overlap(rect, rects[other])) << title << " and " << titles[other];
        }
        area += rect.width * rect.height;
        rects.push_back(rect);
    }
    EXPECT_NEAR(area, display.x * (display.y - menuBar), 1.0f);

    // Scene and game sit side by side in the middle, between the side columns.
    const Editor::WindowRect scene = Editor::DefaultWindowRect("Scene", display, menuBar);
    const Editor::WindowRect list =
        Editor::DefaultWindowRect("Entity Info Window", display, menuBar);
    const Editor::WindowRect properties = Editor::DefaultWindowRect("Properties", display, menuBar);
    EXPECT_LT(list.x, scene.x);
    EXPECT_GT(properties.x, scene.x);
}

TEST(WindowLayoutTest, WindowsThatShareATileNeverOpenOnTheSamePlace) {
    const glm::vec2 display(1280, 720);
    const float menuBar = 19.0f;
    for (const auto& [first, second] :
         {std::pair<const char*, const char*>{"DebugLog", "HistoryWindow"},
          {"Current Systems", "World Settings"}}) {
        const Editor::WindowRect under = Editor::DefaultWindowRect(first, display, menuBar);
        const Editor::WindowRect over = Editor::DefaultWindowRect(second, display, menuBar);
        // The window underneath keeps its whole title bar in sight; both stay inside the tile.
        EXPECT_GE(over.y - under.y, menuBar) << second;
        EXPECT_GT(over.x, under.x) << second;
        EXPECT_NEAR(over.x + over.width, under.x + under.width, 0.01f) << second;
        EXPECT_NEAR(over.y + over.height, under.y + under.height, 0.01f) << second;
    }
}

TEST(WindowLayoutTest, WindowWithoutATileGetsTheDefaultSize) {
    const Editor::WindowRect rect = Editor::DefaultWindowRect("Unknown", {1280, 720}, 19.0f);
    EXPECT_EQ(rect.width, 250.0f);
    EXPECT_EQ(rect.height, 250.0f);
    EXPECT_EQ(rect.y, 19.0f);
}

// A 400 by 300 window in the 1280 by 701 area below a 19-pixel menu bar, wherever it was pushed.
TEST(WindowLayoutTest, AWindowIsHeldWhereTheMouseCanTakeItsTitleBar) {
    const Editor::WindowRect area{0.0f, 19.0f, 1280.0f, 701.0f};
    const float titleBar = 19.0f;
    struct Case {
        const char* pushed;
        glm::vec2 at;
        glm::vec2 held;
    };
    const Case cases[] = {
        {"in sight", {300.0f, 200.0f}, {300.0f, 200.0f}},
        {"bar just below the menu bar", {300.0f, 19.0f}, {300.0f, 19.0f}},
        {"above the screen", {300.0f, -250.0f}, {300.0f, 19.0f}},
        {"under the menu bar", {300.0f, 10.0f}, {300.0f, 19.0f}},
        {"below the screen", {300.0f, 900.0f}, {300.0f, 701.0f}},
        {"bar on the bottom row", {300.0f, 701.0f}, {300.0f, 701.0f}},
        {"off the left", {-1000.0f, 200.0f}, {-324.0f, 200.0f}},
        {"off the right", {1270.0f, 200.0f}, {1204.0f, 200.0f}},
        {"off a corner", {-1000.0f, -1000.0f}, {-324.0f, 19.0f}},
    };
    for (const Case& test : cases) {
        const glm::vec2 held = Editor::TitleBarReachablePosition(
            {test.at.x, test.at.y, 400.0f, 300.0f}, titleBar, area);
        EXPECT_EQ(held, test.held) << test.pushed;
    }
    // A window narrower than the part kept in sight keeps all of its bar in sight; an area lower
    // than the bar keeps its top edge.
    EXPECT_EQ(Editor::TitleBarReachablePosition({-100.0f, 50.0f, 40.0f, 300.0f}, titleBar, area),
              glm::vec2(0.0f, 50.0f));
    EXPECT_EQ(Editor::TitleBarReachablePosition({1300.0f, 50.0f, 40.0f, 300.0f}, titleBar, area),
              glm::vec2(1240.0f, 50.0f));
    EXPECT_EQ(Editor::TitleBarReachablePosition({0.0f, 50.0f, 400.0f, 300.0f}, titleBar,
                                                {0.0f, 19.0f, 1280.0f, 5.0f}),
              glm::vec2(0.0f, 19.0f));
}

// A 400 by 300 window called back by the Windows menu into the 1280 by 701 area below a 19-pixel
// menu bar: it comes whole into sight by the shortest way, or its top left corner does when it is
// larger than the area.
TEST(WindowLayoutTest, AWindowCalledBackShowsWholeOrAsMuchAsFits) {
    const Editor::WindowRect area{0.0f, 19.0f, 1280.0f, 701.0f};
    struct Case {
        const char* left;
        Editor::WindowRect window;
        glm::vec2 shown;
    };
    const Case cases[] = {
        {"in sight", {300.0f, 200.0f, 400.0f, 300.0f}, {300.0f, 200.0f}},
        {"parked at the bottom edge", {300.0f, 701.0f, 400.0f, 300.0f}, {300.0f, 420.0f}},
        {"half off the right", {1080.0f, 200.0f, 400.0f, 300.0f}, {880.0f, 200.0f}},
        {"off the left", {-324.0f, 200.0f, 400.0f, 300.0f}, {0.0f, 200.0f}},
        {"under the menu bar", {300.0f, 5.0f, 400.0f, 300.0f}, {300.0f, 19.0f}},
        {"off a corner", {1200.0f, 690.0f, 400.0f, 300.0f}, {880.0f, 420.0f}},
        {"taller than the area", {300.0f, 500.0f, 400.0f, 900.0f}, {300.0f, 19.0f}},
        {"wider than the area", {-50.0f, 200.0f, 1400.0f, 300.0f}, {0.0f, 200.0f}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Editor::WholeInSightPosition(test.window, area), test.shown) << test.left;
    }
}

// The window pushed there, then begun once more as the editor begins its windows: it begins where
// its title bar is in reach, whichever of its coordinates left the 1280 by 720 display, which is
// all the area there is without a menu bar. The GUI library on its own keeps a margin in sight,
// by default as wide as the title bar is tall; here it is narrowed, so that no edge's row would
// pass by the library's margin alone.
TEST(WindowLayoutTest, AWindowPushedOffTheDisplayBeginsWithItsTitleBarInReach) {
    struct Case {
        const char* pushed;
        ImVec2 at;
        ImVec2 held;
    };
    const Case cases[] = {
        {"on the display", {300.0f, 200.0f}, {300.0f, 200.0f}},
        {"off the left", {-1000.0f, 200.0f}, {-324.0f, 200.0f}},
        {"off the right", {1270.0f, 200.0f}, {1204.0f, 200.0f}},
        {"off the top", {300.0f, -250.0f}, {300.0f, 0.0f}},
        {"off the bottom", {300.0f, 900.0f}, {300.0f, 701.0f}},
        {"off the top left corner", {-1000.0f, -1000.0f}, {-324.0f, 0.0f}},
        {"off the bottom right corner", {2000.0f, 2000.0f}, {1204.0f, 701.0f}},
    };
    HeadlessGui gui;
    ImGui::GetStyle().DisplayWindowPadding = ImVec2(4.0f, 4.0f);
    for (const Case& test : cases) {
        const std::string name = std::string("Pushed ") + test.pushed;
        HeadlessGui::DrawFrame([&] {
            ImGui::SetNextWindowPos(test.at);
            ImGui::SetNextWindowSize(ImVec2(400.0f, 300.0f));
            ImGui::Begin(name.c_str());
            ImGui::End();
        });
        HeadlessGui::DrawFrame([&] {
            Editor::KeepTitleBarReachable(name.c_str());
            ImGui::Begin(name.c_str());
            ImGui::End();
        });
        const ImGuiWindow* window = ImGui::FindWindowByName(name.c_str());
        ASSERT_NE(window, nullptr) << test.pushed;
        EXPECT_EQ(window->Pos.x, test.held.x) << test.pushed;
        EXPECT_EQ(window->Pos.y, test.held.y) << test.pushed;
    }
}

// A 320 by 400 window moved over others in the 1280 by 701 area below a 19-pixel menu bar stops
// where it leaves of each a strip 76 pixels wide (four title bars) or 19 tall uncovered.
TEST(WindowLayoutTest, AMovedWindowStopsShortOfCoveringAnother) {
    const Editor::WindowRect area{0.0f, 19.0f, 1280.0f, 701.0f};
    const float titleBar = 19.0f;
    const glm::vec2 keep(76.0f, 19.0f);
    // Parked at the bottom edge: only its title bar shows.
    const Editor::WindowRect parked{960.0f, 701.0f, 320.0f, 300.0f};
    const Editor::WindowRect small{400.0f, 300.0f, 200.0f, 100.0f};
    const Editor::WindowRect wide{0.0f, 100.0f, 1280.0f, 300.0f};
    struct Case {
        const char* moved;
        glm::vec2 to;
        glm::vec2 held;
    };
    const Case cases[] = {
        {"clear of the others", {500.0f, 500.0f}, {500.0f, 500.0f}},
        {"over the parked bar, in its column", {960.0f, 701.0f}, {1036.0f, 701.0f}},
        {"over the parked bar, past its right end", {970.0f, 690.0f}, {1036.0f, 690.0f}},
        {"over the parked bar but its left end", {1040.0f, 701.0f}, {1040.0f, 701.0f}},
        {"over the small window from its left end", {440.0f, 200.0f}, {476.0f, 200.0f}},
        {"just over the small window's title bar", {380.0f, 310.0f}, {380.0f, 319.0f}},
        {"across the wide window, its ends shown", {700.0f, 50.0f}, {700.0f, 50.0f}},
    };
    for (const Case& test : cases) {
        const glm::vec2 held = Editor::UncoveringPosition(
            {test.to.x, test.to.y, 320.0f, 400.0f}, {parked, small, wide}, keep, titleBar, area);
        EXPECT_EQ(held, test.held) << test.moved;
    }
    // A window smaller than the one under it never covers it; one the size of the area slides to
    // leave a strip where its title bar stays in reach.
    EXPECT_EQ(
        Editor::UncoveringPosition({420.0f, 320.0f, 100.0f, 50.0f}, {small}, keep, titleBar, area),
        glm::vec2(420.0f, 320.0f));
    EXPECT_EQ(
        Editor::UncoveringPosition({0.0f, 19.0f, 1280.0f, 701.0f}, {small}, keep, titleBar, area),
        glm::vec2(0.0f, 319.0f));
}

Editor::WindowRect RectOf(const char* title) {
    const ImGuiWindow* window = ImGui::FindWindowByName(title);
    if (window == nullptr) return {};
    return {window->Pos.x, window->Pos.y, window->Size.x, window->Size.y};
}

// The entity list above the assets in the left column of the editor's layout, the assets in
// front. A window takes the pointer a few pixels outside its edges, to be resized from there.
class WindowEdgeGrabTest : public EditorTest {
protected:
    WindowEdgeGrabTest() {
        ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_HasMouseCursors;
        Editor::OpenWindow("EntityViewer");
        Editor::OpenWindow("AssetsWindow");
        Frame();
        Frame();
        Editor::GetWindows().at("AssetsWindow")->BringToFront();
        Frame();
    }

    // Presses at the point, drags the pointer by the offset over a few frames, lets go.
    static void Drag(ImVec2 from, ImVec2 by) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = from;
        Frame();
        io.MouseDown[0] = true;
        Frame();
        for (int step = 1; step <= 3; ++step) {
            io.MousePos = ImVec2(from.x + by.x * step / 3, from.y + by.y * step / 3);
            Frame();
        }
        io.MouseDown[0] = false;
        Frame();
    }

    static constexpr const char* list = "Entity Info Window";
    static constexpr const char* assets = "Assets";
};

// Grabs a few pixels from where the two windows meet, inside the list: the list under the pointer
// is resized, however near the assets' own edge. A grab over no window still resizes the window
// whose edge is near.
TEST_F(WindowEdgeGrabTest, AGrabNearAnEdgeOrCornerResizesOnlyTheWindowUnderThePointer) {
    const Editor::WindowRect listAtStart = RectOf(list);
    const Editor::WindowRect assetsAtStart = RectOf(assets);
    ASSERT_NEAR(assetsAtStart.y, listAtStart.y + listAtStart.height, 1.0f);
    const float meeting = assetsAtStart.y;
    const float right = listAtStart.x + listAtStart.width;
    struct Case {
        const char* grab;
        ImVec2 at;
        ImVec2 by;
        bool listResized;
        ImVec2 grown;
    };
    const Case cases[] = {
        {"inside the list by the edge it shares",
         {120.0f, meeting - 2.0f},
         {0.0f, 30.0f},
         true,
         {0.0f, 30.0f}},
        {"inside the list by its corner",
         {right - 3.0f, meeting - 2.0f},
         {20.0f, 30.0f},
         true,
         {20.0f, 30.0f}},
        {"beside the assets over no window",
         {right + 2.0f, meeting + 100.0f},
         {30.0f, 0.0f},
         false,
         {30.0f, 0.0f}},
    };
    for (const Case& test : cases) {
        for (const auto& [title, rect] : {std::pair{list, listAtStart}, {assets, assetsAtStart}}) {
            ImGui::SetWindowPos(title, ImVec2(rect.x, rect.y));
            ImGui::SetWindowSize(title, ImVec2(rect.width, rect.height));
        }
        Frame();
        Drag(test.at, test.by);
        const Editor::WindowRect was = test.listResized ? listAtStart : assetsAtStart;
        const Editor::WindowRect now = RectOf(test.listResized ? list : assets);
        EXPECT_EQ(RectOf(test.listResized ? assets : list),
                  test.listResized ? assetsAtStart : listAtStart)
            << test.grab;
        EXPECT_EQ(now.x, was.x) << test.grab;
        EXPECT_EQ(now.y, was.y) << test.grab;
        EXPECT_NEAR(now.width, was.width + test.grown.x, 1.0f) << test.grab;
        EXPECT_NEAR(now.height, was.height + test.grown.y, 1.0f) << test.grab;
    }
}

}  // namespace
