// The editor's game view shows what the game shows. The built VonnEditor and the built Wyrmgate
// are started in turn on the same world under the test X server and screenshotted; the game view's
// letterboxed picture and the game's window are each averaged down to one small grid and compared
// cell by cell.
//
// The world is the main menu: its picture is still. The editor shows it in edit mode, where only
// the systems marked for the editor run; the game is screenshotted once its fade-in is over and
// two screenshots a moment apart agree, so nothing still moving is compared.
//
// Where the game view lies is read from the window rectangle the editor writes to "imgui.ini" as
// it quits and the GUI's default style (title bar, padding, the toolbar's line), then fitted to
// the picture within a few pixels. Screenshots are kept in the build folder as
// "gameview-<stage>.png".

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "apps/editor/RealWindow.h"
#include "support/PresentedFrames.h"
#include "support/TemporaryFolder.h"
#include "support/TextFiles.h"
#include "support/WaitFor.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using RealWindow::Picture;
using RealWindow::Shell;

constexpr const char* worldFile = "MainMenu.world";
constexpr const char* worldName = "Main Menu";

// The grid both pictures are averaged down to, and the largest mean difference of a colour
// channel (of 255) between them that still counts as the same picture: the two programs draw at
// different sizes, so edges are filtered differently (the two measured about 2 apart, a square
// crop of the view about 16).
constexpr int gridWidth = 64;
constexpr int gridHeight = 36;
constexpr double tolerance = 6.0;

// The GUI's default style: title bar (font 13 plus twice the frame padding 3), window padding 8,
// and the toolbar's line (a button 19 high plus the item spacing 4).
constexpr float titleBar = 19.0f;
constexpr float padding = 8.0f;
constexpr float toolbarLine = 23.0f;

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The picture's rectangle averaged down to the grid: the mean colour of each cell.
std::vector<double> Grid(const Picture& picture, const Rect& rect) {
    std::vector<double> cells(static_cast<std::size_t>(gridWidth * gridHeight * 3), 0.0);
    for (int row = 0; row < gridHeight; ++row) {
        for (int column = 0; column < gridWidth; ++column) {
            const int x0 = static_cast<int>(rect.x + rect.width * column / gridWidth);
            const int x1 = static_cast<int>(rect.x + rect.width * (column + 1) / gridWidth);
            const int y0 = static_cast<int>(rect.y + rect.height * row / gridHeight);
            const int y1 = static_cast<int>(rect.y + rect.height * (row + 1) / gridHeight);
            double sum[3] = {0.0, 0.0, 0.0};
            int count = 0;
            for (int y = std::max(y0, 0); y < std::min(std::max(y1, y0 + 1), picture.height); ++y) {
                for (int x = std::max(x0, 0); x < std::min(std::max(x1, x0 + 1), picture.width);
                     ++x) {
                    for (int channel = 0; channel < 3; ++channel)
                        sum[channel] += picture.At(x, y)[channel];
                    ++count;
                }
            }
            for (int channel = 0; channel < 3; ++channel) {
                cells[static_cast<std::size_t>((row * gridWidth + column) * 3 + channel)] =
                    count == 0 ? 0.0 : sum[channel] / count;
            }
        }
    }
    return cells;
}

// The mean absolute difference of the two grids' channels.
double Difference(const std::vector<double>& first, const std::vector<double>& second) {
    double sum = 0.0;
    for (std::size_t index = 0; index < first.size(); ++index) {
        sum += std::abs(first[index] - second[index]);
    }
    return sum / static_cast<double>(first.size());
}

// The window's position and size from the editor's "imgui.ini"; nothing while it holds none.
std::optional<Rect> WindowFromLayout(const fs::path& ini, const std::string& title) {
    std::ifstream file(ini);
    std::string line;
    bool inWindow = false;
    Rect rect;
    int found = 0;
    while (std::getline(file, line)) {
        if (line.rfind("[", 0) == 0) inWindow = line == "[Window][" + title + "]";
        if (!inWindow) continue;
        if (std::sscanf(line.c_str(), "Pos=%f,%f", &rect.x, &rect.y) == 2) ++found;
        if (std::sscanf(line.c_str(), "Size=%f,%f", &rect.width, &rect.height) == 2) ++found;
    }
    if (found < 2) return std::nullopt;
    return rect;
}

// Where the game window draws its letterboxed 16:9 picture inside a window of that rectangle.
Rect GameViewIn(const Rect& window) {
    const float top = titleBar + padding + toolbarLine;
    const float availableWidth = window.width - 2.0f * padding;
    const float availableHeight = window.height - top - padding;
    const float width = std::floor(std::min(availableWidth, availableHeight * 16.0f / 9.0f));
    const float height = std::floor(width * 9.0f / 16.0f);
    return {window.x + padding + (availableWidth - width) / 2.0f,
            window.y + top + (availableHeight - height) / 2.0f, width, height};
}

// The rectangle within a few pixels of the estimate whose picture is nearest to the reference.
Rect Fit(const Picture& picture, const Rect& estimate, const std::vector<double>& reference) {
    Rect best = estimate;
    double bestDifference = Difference(Grid(picture, estimate), reference);
    for (int dx = -4; dx <= 4; ++dx) {
        for (int dy = -4; dy <= 4; ++dy) {
            for (int grow = -3; grow <= 3; ++grow) {
                const Rect candidate{estimate.x + dx, estimate.y + dy, estimate.width + grow,
                                     estimate.height + grow * 9.0f / 16.0f};
                const double difference = Difference(Grid(picture, candidate), reference);
                if (difference < bestDifference) {
                    bestDifference = difference;
                    best = candidate;
                }
            }
        }
    }
    return best;
}

// A working directory with the shipped shaders and assets, whose world folder holds only the
// compared world (under the name the game starts on: the editor lists it alone).
fs::path MakeRoot(const fs::path& root) {
    const fs::path repository = fs::current_path();
    fs::create_symlink(repository / "Shaders", root / "Shaders");
    fs::create_directories(root / "assets/Worlds");
    for (const auto& entry : fs::directory_iterator(repository / "assets")) {
        if (entry.path().filename() == "Worlds") continue;
        fs::create_symlink(entry.path(), root / "assets" / entry.path().filename());
    }
    fs::copy_file(repository / "assets/Worlds" / worldFile, root / "assets/Worlds/Intro.world");
    return root;
}

std::string ScreenshotFile(const std::string& stage) {
    return std::string(EDITOR_SCREENSHOT_DIR) + "/gameview-" + stage + ".png";
}

// The window's top-left corner on the screen.
std::optional<Rect> WindowGeometry(const std::string& window) {
    const std::string text = Shell("xdotool getwindowgeometry --shell " + window);
    Rect rect;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::sscanf(line.c_str(), "X=%f", &rect.x);
        std::sscanf(line.c_str(), "Y=%f", &rect.y);
        std::sscanf(line.c_str(), "WIDTH=%f", &rect.width);
        std::sscanf(line.c_str(), "HEIGHT=%f", &rect.height);
    }
    if (rect.width <= 0.0f || rect.height <= 0.0f) return std::nullopt;
    return rect;
}

class VonnEditorGameViewGLTest : public ::testing::Test {
protected:
    void TearDown() override {
        RealWindow::End(editor);
        RealWindow::End(game);
    }

    // The game's picture once it stands still: its window's rectangle of a screenshot that agrees
    // with the one taken before it.
    std::optional<std::vector<double>> StillGamePicture() {
        game = RealWindow::Launch(WYRMGATE_BINARY, "Wyrmgate", root.Path(),
                                  root.File("game-output.txt"));
        const std::string window = RealWindow::FindWindow("^Wyrmgate");
        if (window.empty()) return std::nullopt;
        const std::optional<Rect> rect = WindowGeometry(window);
        if (!rect) return std::nullopt;
        PresentedFrames frames(window);
        std::vector<double> current;
        // A picture darker than its steady state is still fading in.
        const auto lit = [&] {
            return Difference(current, std::vector<double>(current.size(), 0.0)) > 10.0;
        };
        const bool still = SettledGrid(frames, "game", *rect, current, lit);
        if (!still) return std::nullopt;
        return current;
    }

    // Screenshots until two running agree within the rectangle (and the grid passes the check),
    // each of a frame presented after the one before: a loaded program may show one frame for
    // longer than a screenshot takes, and two screenshots of it would agree while it still moves.
    // The grid of the last one goes to grid and the screenshot to screen, when given; false when
    // none agreed by the deadline.
    static bool SettledGrid(
        PresentedFrames& frames, const std::string& stage, const Rect& rect,
        std::vector<double>& grid, const std::function<bool()>& check = [] { return true; },
        Picture* screen = nullptr) {
        std::vector<double> previous;
        return WaitFor(
            [&] {
                previous = grid;
                frames.Wait(1, LoadedMachineDeadline);
                const Picture shot = RealWindow::Screenshot(ScreenshotFile(stage));
                frames.Forget();
                if (shot.width == 0) return false;
                grid = Grid(shot, rect);
                if (screen != nullptr) *screen = shot;
                return !previous.empty() && Difference(previous, grid) < 0.5 && check();
            },
            LoadedMachineDeadline);
    }

    TemporaryFolder root;
    pid_t editor = -1;
    pid_t game = -1;
};

TEST_F(VonnEditorGameViewGLTest, TheGameViewShowsWhatTheGameShows) {
    MakeRoot(root.Path());
    const std::optional<std::vector<double>> gamePicture = StillGamePicture();
    ASSERT_TRUE(gamePicture) << "the game showed no still picture\n"
                             << ReadText(root.File("game-output.txt"));
    RealWindow::End(game);
    game = -1;

    editor = RealWindow::Launch(VONN_EDITOR_BINARY, "VonnEditor", root.Path(),
                                root.File("editor-output.txt"));
    const std::string window = RealWindow::FindWindow("^VonnEditor");
    ASSERT_FALSE(window.empty()) << "no editor window appeared";
    PresentedFrames frames(window);
    Shell("xdotool windowmove --sync " + window + " 0 0");
    Shell("xdotool windowfocus --sync " + window);
    // Asked while waiting for frames too: the editor, once gone, has been waited for.
    bool ended = false;
    const auto quit = [&] {
        ended = ended || waitpid(editor, nullptr, WNOHANG) == editor;
        return ended;
    };
    // Each input is followed by the frames that take it in (or by the editor's end): the frame
    // under way, one that may have read its events just before it came, the one that reads it and
    // the one that draws what it did.
    const auto input = [&](const std::string& arguments) {
        frames.Forget();
        Shell("xdotool " + arguments);
        frames.Wait(4, LoadedMachineDeadline, quit);
    };
    // The intro popup in the middle of the 1280 by 720 window: the "Worlds" combo, its only
    // entry, then "Load World"; a slow frame can miss the list opening, so the choice is made
    // again until the window's title names the world.
    const auto titled = [&] {
        return Shell("xdotool getwindowname " + window) == std::string("VonnEditor - ") + worldName;
    };
    const bool loaded = WaitFor(
        [&] {
            for (const char* point : {"550 270", "550 292", "430 293"}) {
                input(std::string("mousemove --sync ") + point);
                input("mousedown 1");
                input("mouseup 1");
            }
            return WaitFor(titled, 20s);
        },
        LoadedMachineDeadline, 0ms);
    ASSERT_TRUE(loaded) << Shell("xdotool getwindowname " + window);
    // Out of every window, so no hover highlight shows.
    input("mousemove --sync 1279 719");

    // The picture is drawn anew each frame: two screenshots of the editor that agree show it
    // settled.
    const std::optional<Rect> editorOnScreen = WindowGeometry(window);
    ASSERT_TRUE(editorOnScreen);
    Picture screen;
    std::vector<double> shown;
    ASSERT_TRUE(SettledGrid(
        frames, "editor", *editorOnScreen, shown, [] { return true; }, &screen));

    // Quitting writes the layout, with the game window's rectangle. The keys are held until a
    // frame has seen them down; pressed again until it quits.
    input("windowfocus --sync " + window);
    ASSERT_TRUE(WaitFor(
        [&] {
            input("keydown shift+Escape");
            input("keyup shift+Escape");
            return WaitFor(quit, 10s);
        },
        LoadedMachineDeadline, 0ms))
        << "the editor did not quit";
    editor = -1;
    const std::optional<Rect> gameWindow = WindowFromLayout(root.File("imgui.ini"), "Game");
    ASSERT_TRUE(gameWindow) << ReadText(root.File("imgui.ini"));
    Rect estimate = GameViewIn(*gameWindow);
    estimate.x += editorOnScreen->x;
    estimate.y += editorOnScreen->y;

    const Rect fitted = Fit(screen, estimate, *gamePicture);
    const double difference = Difference(Grid(screen, fitted), *gamePicture);
    EXPECT_LT(difference, tolerance) << "game view at " << fitted.x << "," << fitted.y << " "
                                     << fitted.width << "x" << fitted.height;

    // The comparison tells pictures apart: the middle square of the view, as the game view once
    // showed a narrow crop of the room, is far from the game's picture.
    const Rect square{fitted.x + (fitted.width - fitted.height) / 2.0f, fitted.y, fitted.height,
                      fitted.height};
    EXPECT_GT(Difference(Grid(screen, square), *gamePicture), 2.0 * tolerance);
}

}  // namespace
