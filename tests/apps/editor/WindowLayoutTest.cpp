#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <vector>

#include "apps/editor/WindowLayout.h"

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

}  // namespace
