// The built VonnEditor in a real window under the test X server, driven by real X input through
// xdotool: a world is opened through the intro popup, edited, saved under a new name with Save As,
// and the editor is quit through the unsaved-changes popup; and a world is built from nothing with
// the assets window, the scene view and the entity list, saved, and started in the game; and the
// first level's sprites are given a texture, an emitter preset and an animation state through the
// properties window and its systems changed in the systems window, saved, and shown by the game;
// and the interface shows from the start whatever the world holds (none yet, a new empty one, a
// camera alone, played and with its camera deleted); and a window dragged past the screen's edge
// keeps its title bar in reach, one dragged over another leaves it a strip to take, and the
// Windows menu brings a window in front. Screenshots of each stage are written to the build folder
// as "vonneditor-<stage>.png", and each is checked for what it must show: the editor's menu bar
// and panels (and the intro popup where it is up), or the game's picture.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <rttr/type>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/ParticleSystemComponent.h"
#include "engine/graphics/Renderer.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/HeldDisplay.h"
#include "support/PresentedFrames.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"
#include "support/TextFiles.h"
#include "support/WaitFor.h"

// It reads the screen through Xlib, whose macros (None, Bool, Status) would clash with the headers
// above.
#include "apps/editor/RealWindow.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The Save As popup's "Yes" and "No" answers to its replace question, in the 1280 by 720 window.
constexpr int saveAsYesX = 402;
constexpr int saveAsNoX = 440;
constexpr int saveAsAnswerY = 340;

// How long a wait for the editor may take on a loaded machine before the test gives up.
constexpr std::chrono::seconds deadline = LoadedMachineDeadline;
// Frames the editor draws after an input before the next one is sent or the screen is read: the
// frame that was under way when it came, one that may have read its events just before it came,
// the one that reads it, the one that draws what it did, and one more for what it asked of a
// window that was drawn before the input was read (the Windows menu's call to the front).
constexpr int framesToTakeInput = 5;
// Frames the editor draws after its window is shown and moved before the first input: its windows
// and the intro popup take their places over the first frames.
constexpr int framesToSettle = 10;

// Polls the condition until it holds; false at the deadline.
bool WaitUntil(const std::function<bool()>& condition) {
    return WaitFor(condition, deadline);
}

using RealWindow::Picture;
using RealWindow::Shell;

// What the editor draws in its 1280 by 720 window at the screen's corner, told from a screenshot
// by the GUI's default dark style: grey panels and bars, white text, blue buttons. A modal popup
// lays a dark veil over everything behind it, halving its brightness.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

constexpr Area editorWindow{0, 0, 1280, 720};
// The main menu bar's band, across its menu names.
constexpr Area menuBar{0, 2, 400, 15};
// The intro popup, 512 by 256 in the middle of the window.
constexpr Area introPopup{384, 232, 512, 256};

// Where a popup offers the worlds of "assets/Worlds", listed in order of their first letters: its
// "Worlds" combo, an entry of the combo's list and its "Load World" button.
struct Point {
    int x = 0;
    int y = 0;
};
struct WorldChoice {
    Point combo;
    Point entry;
    Point load;
};
// The intro popup in the middle of the window, its first world.
constexpr WorldChoice introFirstWorld{{550, 270}, {550, 292}, {430, 293}};
// The open popup (Ctrl+O) in the middle of the window, its second world.
constexpr WorldChoice openSecondWorld{{590, 349}, {580, 391}, {558, 372}};

// The pixels of the area that pass the test.
long CountPixels(const Picture& picture, const Area& area,
                 const std::function<bool(const unsigned char*)>& test) {
    long count = 0;
    for (int y = area.y; y < std::min(area.y + area.height, picture.height); ++y) {
        for (int x = area.x; x < std::min(area.x + area.width, picture.width); ++x) {
            if (test(picture.At(x, y))) ++count;
        }
    }
    return count;
}

bool IsGrey(const unsigned char* pixel, int low, int high) {
    return pixel[0] == pixel[1] && pixel[1] == pixel[2] && pixel[0] >= low && pixel[0] <= high;
}
bool IsNotBlack(const unsigned char* pixel) {
    return std::max({pixel[0], pixel[1], pixel[2]}) >= 4;
}
bool IsText(const unsigned char* pixel) {
    return std::min({pixel[0], pixel[1], pixel[2]}) >= 200;
}
bool IsVeiledText(const unsigned char* pixel) {
    return std::min({pixel[0], pixel[1], pixel[2]}) >= 100;
}
bool IsButtonBlue(const unsigned char* pixel) {
    return pixel[2] >= pixel[0] + 40 && pixel[2] >= 60;
}

long AreaOf(const Area& area) {
    return static_cast<long>(area.width) * area.height;
}

Area WholeOf(const Picture& picture) {
    return Area{0, 0, picture.width, picture.height};
}

// The menu bar: a grey band (veiled or not) with its menu names written on it.
bool MenuBarShows(const Picture& picture) {
    const long band = CountPixels(picture, menuBar, [](auto p) { return IsGrey(p, 10, 110); });
    const long text = CountPixels(picture, menuBar, IsVeiledText);
    return band > AreaOf(menuBar) / 2 && text > 40;
}

// The editor's interface: the menu bar, and panels over most of the window.
bool EditorShows(const Picture& picture) {
    return MenuBarShows(picture) &&
           CountPixels(picture, editorWindow, IsNotBlack) > AreaOf(editorWindow) * 3 / 10;
}

// The intro popup: its own grey background with its welcome text and its three buttons.
bool IntroPopupShows(const Picture& picture) {
    const long background =
        CountPixels(picture, introPopup, [](auto p) { return IsGrey(p, 16, 24); });
    const long text = CountPixels(picture, introPopup, IsText);
    const long buttons = CountPixels(picture, introPopup, IsButtonBlue);
    return background > AreaOf(introPopup) / 2 && text > 150 && buttons > 400;
}

// A picture of the game: whatever the world, its sprites light part of the screen.
bool GameShows(const Picture& picture) {
    return CountPixels(picture, Area{0, 0, picture.width, picture.height}, IsNotBlack) > 2000;
}

// A working directory like the repository root: the shipped shaders and assets, with the test
// data's own asset folders (the test world, its texture and archetype) copied in their place.
void MakeEditorRoot(const fs::path& root) {
    const fs::path repository = fs::current_path();
    const fs::path testAssets = repository / "tests/data/assets";
    fs::create_symlink(repository / "Shaders", root / "Shaders");
    fs::copy(testAssets, root / "assets", fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(repository / "assets")) {
        const fs::path target = root / "assets" / entry.path().filename();
        if (!fs::exists(target)) fs::create_symlink(entry.path(), target);
    }
}

class VonnEditorGLTest : public ::testing::Test {
protected:
    // The working directory the editor starts in.
    virtual void MakeRoot(const fs::path& root) { MakeEditorRoot(root); }
    // What the editor is started with besides this test's environment.
    virtual std::vector<RealWindow::Variable> Environment() const { return {}; }

    void SetUp() override {
        MakeRoot(folder.Path());
        editor = RealWindow::Launch(VONN_EDITOR_BINARY, "VonnEditor", folder.Path(),
                                    folder.File("editor-output.txt"), Environment());
        ASSERT_GT(editor, 0);
        window = RealWindow::FindWindow("^VonnEditor");
        ASSERT_FALSE(window.empty()) << "no editor window appeared";
        frames = std::make_unique<PresentedFrames>(window);
        Shell("xdotool windowmove --sync " + window + " 0 0");
        Shell("xdotool windowfocus --sync " + window);
        frames->Forget();
        ASSERT_TRUE(frames->Wait(framesToSettle, deadline)) << "the editor draws no frames";
    }

    void TearDown() override {
        if (!exited) RealWindow::End(editor);
    }

    std::string Title() const { return Shell("xdotool getwindowname " + window); }

    // Waits for the window title the editor shows once an action took effect.
    bool WaitForTitle(const std::string& expected) const {
        return WaitUntil([&] { return Title() == expected; });
    }

    // Sends the input with xdotool, then waits until the editor has drawn the frames that take it
    // in: every press and release is seen by a frame of its own, however slow the frames are. An
    // input that ends the editor (Shift+Escape on a saved world) is taken in by its ending.
    void Input(const std::string& arguments) {
        frames->Forget();
        Shell("xdotool " + arguments);
        const bool drawn =
            frames->Wait(framesToTakeInput, deadline, [this] { return !EditorRunning(); });
        EXPECT_TRUE(drawn || !EditorRunning()) << "the editor drew nothing after: " << arguments;
    }

    void Move(int x, int y) {
        Input("mousemove --sync " + std::to_string(x) + " " + std::to_string(y));
    }

    void Click(int x, int y, int button = 1) {
        Move(x, y);
        Input("mousedown " + std::to_string(button));
        Input("mouseup " + std::to_string(button));
    }

    void RightClick(int x, int y) { Click(x, y, 3); }

    // A click with Control held from a frame before the press to a frame after the release.
    void ControlClick(int x, int y) {
        Move(x, y);
        Input("keydown ctrl");
        Click(x, y);
        Input("keyup ctrl");
    }

    // Presses the button at the start, moves there in steps a frame can follow, lets go.
    void Drag(int fromX, int fromY, int toX, int toY) {
        Move(fromX, fromY);
        Input("mousedown 1");
        for (int step = 1; step <= 8; ++step) {
            Move(fromX + (toX - fromX) * step / 8, fromY + (toY - fromY) * step / 8);
        }
        Input("mouseup 1");
    }

    // Presses the keys together ("ctrl+shift+s") and lets them go, each seen by its own frames.
    void Keys(const std::string& keys) {
        Input("keydown " + keys);
        Input("keyup " + keys);
    }

    // The characters queue up in the editor until its frames take them.
    void Type(const std::string& text) { Input("type --delay 100 -- '" + text + "'"); }

    static Picture TakeScreenshot(const std::string& stage) {
        return RealWindow::Screenshot(std::string(EDITOR_SCREENSHOT_DIR) + "/vonneditor-" + stage +
                                      ".png");
    }

    // A screenshot of the editor, which shows its interface at every stage.
    static Picture Screenshot(const std::string& stage) {
        const Picture picture = TakeScreenshot(stage);
        EXPECT_TRUE(EditorShows(picture)) << "the editor's interface does not show in " << stage;
        return picture;
    }

    // A screenshot of the editor once it shows what the step must: an input is answered in a frame
    // that may come after the screenshot would have been taken. The last one taken, when the
    // deadline passes first.
    static Picture ScreenshotOnceItShows(const std::string& stage,
                                         const std::function<bool(const Picture&)>& shows) {
        WaitUntil([&] { return shows(TakeScreenshot(stage)); });
        return Screenshot(stage);
    }

    // A title changes before the frame that closed the intro popup is shown.
    static Picture ScreenshotOnceTheIntroPopupHasClosed(const std::string& stage) {
        return ScreenshotOnceItShows(
            stage, [](const Picture& picture) { return !IntroPopupShows(picture); });
    }

    // Loads a world through a popup's "Worlds" combo: the combo, the world's entry in its list
    // (then chosen() runs, when given), then "Load World". A slow frame can miss the list opening:
    // the choice is made again, after a wait long enough for a loaded machine to load the world,
    // until the window's title names it.
    bool LoadWorldThrough(const WorldChoice& choice, const std::string& worldName,
                          const std::function<void()>& chosen = {}) {
        const auto loaded = [&] { return Title() == "VonnEditor - " + worldName; };
        return WaitFor(
            [&] {
                Click(choice.combo.x, choice.combo.y);
                Click(choice.entry.x, choice.entry.y);
                if (chosen) chosen();
                Click(choice.load.x, choice.load.y);
                return WaitFor(loaded, 20s);
            },
            deadline, 0ms);
    }

    // Loads the only world through the intro popup (screenshot chosenStage once it is chosen,
    // when named).
    bool LoadTheOnlyWorld(const std::string& worldName, const std::string& chosenStage = {}) {
        return LoadWorldThrough(introFirstWorld, worldName, [&] {
            if (!chosenStage.empty()) {
                EXPECT_TRUE(IntroPopupShows(Screenshot(chosenStage)));
            }
        });
    }

    // Saves the world through Save As under a name no file has yet; the file's path, once it is
    // there or the wait has given up.
    fs::path SaveAsNew(const std::string& name) {
        Keys("ctrl+shift+s");
        Click(550, 302);
        Type(name);
        Keys("Return");
        const fs::path saved = folder.Path() / "assets/Worlds" / (name + ".world");
        WaitUntil([&saved] { return fs::exists(saved); });
        return saved;
    }

    // The entity list's filter narrows the list to the named entity, whose row is then clicked.
    void SelectInEntityList(const std::string& name) {
        Click(80, 101);
        Type(name);
        Click(28, 122);
    }

    // The editor's exit code, or -1 when it is still running after the wait.
    int WaitForExit() {
        if (!WaitUntil([this] { return !EditorRunning(); })) return -1;
        return exitCode;
    }

    // False once the editor has ended; its exit code (-2 for a signal) is kept.
    bool EditorRunning() {
        if (exited) return false;
        int status = 0;
        if (waitpid(editor, &status, WNOHANG) != editor) return true;
        exited = true;
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        return false;
    }

    // A world the editor saved, as the engine reads it from the editor's root.
    void LoadSaved(World& world, const std::string& file) const {
        GraphicsTestEnvironment::Start();
        const ScopedWorkingDirectory inRoot(folder.Path());
        ASSERT_TRUE(world.LoadWorld(file));
    }

    // Starts the game on the world (as its first world) beside the editor's other assets, takes a
    // screenshot of it running (kept in shown), plays it when given a way to (with the game's
    // window), and ends it; true when it ran and showed its window.
    bool GameRunsOn(const fs::path& world, const std::string& stage, Picture& shown,
                    const std::function<void(const std::string&)>& play = {}) const {
        TemporaryFolder game;
        fs::create_symlink(folder.Path() / "Shaders", game.Path() / "Shaders");
        fs::create_directories(game.Path() / "assets/Worlds");
        for (const auto& entry : fs::directory_iterator(folder.Path() / "assets")) {
            if (entry.path().filename() != "Worlds") {
                fs::create_symlink(entry.path(), game.Path() / "assets" / entry.path().filename());
            }
        }
        fs::copy_file(world, game.Path() / "assets/Worlds/Intro.world");
        const pid_t wyrmgate = RealWindow::Launch(WYRMGATE_BINARY, "Wyrmgate", game.Path(),
                                                  game.File("game-output.txt"));
        if (wyrmgate <= 0) return false;
        const std::string gameWindow = RealWindow::FindWindow("^Wyrmgate$");
        // The game has shown its world for a while: its first frames are a fade-in.
        if (!gameWindow.empty()) {
            PresentedFrames gameFrames(gameWindow);
            EXPECT_TRUE(gameFrames.Wait(framesOfTheGameShown, deadline)) << "the game drew nothing";
        }
        shown = TakeScreenshot(stage);
        if (play && !gameWindow.empty()) play(gameWindow);
        int status = 0;
        const bool running = waitpid(wyrmgate, &status, WNOHANG) == 0;
        RealWindow::End(wyrmgate);
        EXPECT_TRUE(running) << ReadText(game.File("game-output.txt"));
        return running && !gameWindow.empty();
    }

    // Frames the game draws before its screenshot is taken.
    static constexpr int framesOfTheGameShown = 60;

    TemporaryFolder folder;
    pid_t editor = -1;
    bool exited = false;
    int exitCode = -1;
    std::string window;
    std::unique_ptr<PresentedFrames> frames;
};

TEST_F(VonnEditorGLTest, OpensEditsSavesAsAndQuitsThroughTheUnsavedChangesPopup) {
    EXPECT_TRUE(IntroPopupShows(Screenshot("1-intro")));
    EXPECT_EQ(Title(), "VonnEditor");

    ASSERT_TRUE(LoadTheOnlyWorld("Test World", "2-world-chosen")) << Title();
    Screenshot("3-loaded");

    // Delete is an edit even with nothing selected: the document turns dirty.
    Keys("Delete");
    ASSERT_TRUE(WaitForTitle("VonnEditor - Test World*")) << Title();

    Keys("ctrl+shift+s");
    Click(550, 302);
    Type("Saved");
    Screenshot("4-save-as");
    Keys("Return");
    ASSERT_TRUE(WaitForTitle("VonnEditor - Test World")) << Title();
    Screenshot("5-saved");
    EXPECT_TRUE(fs::exists(folder.Path() / "assets/Worlds/Saved.world"));

    Keys("Delete");
    ASSERT_TRUE(WaitForTitle("VonnEditor - Test World*")) << Title();
    Keys("shift+Escape");
    Screenshot("6-unsaved-changes");
    EXPECT_TRUE(EditorRunning()) << "the editor closed without asking";
    Click(442, 368);
    EXPECT_EQ(WaitForExit(), 0) << ReadText(folder.File("editor-output.txt"));

    // The saved file holds the world that was opened (read as text: this process has no GL context
    // to load its texture).
    const std::string saved = ReadText(folder.File("assets/Worlds/Saved.world"));
    for (const char* part :
         {"\"World Name\": \"Test World\"", "\"Crate\": \"assets/Art/Crate.png\"",
          "\"Entity Name\": \"Main Camera\"", "\"Entity Name\": \"Sprite\"",
          "\"Entity Name\": \"Spark\"", "\"float\": -1.5"}) {
        EXPECT_TRUE(Contains(saved, part)) << part;
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "Editor/Temp"));
}

// Waits for the file's text to contain part; false at the deadline.
bool WaitForFileText(const fs::path& file, const std::string& part) {
    return WaitUntil([&] { return Contains(ReadText(file.string()), part); });
}

TEST_F(VonnEditorGLTest, HeldPasteMakesOneCopyAndSaveAsAsksBeforeReplacingAWorld) {
    const fs::path other = folder.Path() / "assets/Worlds/Other.world";
    const std::string otherText = "{\"a world of the game\": true}\n";
    WriteText(other.string(), otherText);
    ASSERT_TRUE(LoadTheOnlyWorld("Test World")) << Title();

    SelectInEntityList("Sprite");
    Keys("ctrl+c");
    // Held as a designer might hold it: two seconds, far past the key-repeat delay, and over
    // enough frames to repeat many times.
    Input("keydown ctrl+v");
    const auto heldUntil = std::chrono::steady_clock::now() + 2s;
    EXPECT_TRUE(frames->Wait(20, deadline)) << "the editor drew nothing while the keys were held";
    std::this_thread::sleep_until(heldUntil);
    Input("keyup ctrl+v");
    ASSERT_TRUE(WaitForTitle("VonnEditor - Test World*")) << Title();
    Screenshot("held-paste");

    Keys("ctrl+shift+s");
    Click(550, 302);
    Type("Other");
    Keys("Return");
    Screenshot("replace-question");
    Click(saveAsNoX, saveAsAnswerY);
    EXPECT_EQ(ReadText(other.string()), otherText) << "No replaced the file";
    EXPECT_EQ(Title(), "VonnEditor - Test World*");

    Keys("Return");
    Click(saveAsYesX, saveAsAnswerY);
    ASSERT_TRUE(WaitForTitle("VonnEditor - Test World")) << Title();
    ASSERT_TRUE(WaitForFileText(other, "\"Entity Name\": \"Sprite (1)\""));
    const std::string saved = ReadText(other.string());
    EXPECT_FALSE(Contains(saved, "\"Entity Name\": \"Sprite (2)\""))
        << "a held Ctrl+V pasted twice";
}

// The test world and a second world beside it, "Under World": the same entities in the same
// order, with the sprite named "Statue", so that the statue bears the sprite's entity id.
class TwoWorldsGLTest : public VonnEditorGLTest {
protected:
    void MakeRoot(const fs::path& root) override {
        MakeEditorRoot(root);
        std::string text = ReadText((root / "assets/Worlds/TestWorld.world").string());
        const std::pair<std::string, std::string> renames[] = {
            {"\"World Name\": \"Test World\"", "\"World Name\": \"Under World\""},
            {"\"Entity Name\": \"Sprite\"", "\"Entity Name\": \"Statue\""}};
        for (const auto& [from, to] : renames) {
            const std::size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        }
        WriteText((root / "assets/Worlds/UnderWorld.world").string(), text);
    }
};

// The properties window in the default layout with the sprite (or the statue) selected: its
// "Position" header, the second of its four, by the band above the header's text; and the band
// of the row right below it, which the Position's fields fill while it is open and the next
// header while it is closed.
constexpr int positionHeaderY = 141;
constexpr Area positionHeaderBand{970, 133, 285, 2};
constexpr Area belowPositionBand{970, 156, 285, 2};

// A collapsing header not hovered, in the GUI's dark style.
bool IsHeader(const unsigned char* pixel) {
    const auto near = [](int value, int wanted) { return std::abs(value - wanted) <= 6; };
    return near(pixel[0], 30) && near(pixel[1], 56) && near(pixel[2], 87);
}
bool PositionHeaderShows(const Picture& picture) {
    return CountPixels(picture, positionHeaderBand, IsHeader) > AreaOf(positionHeaderBand) * 3 / 4;
}
bool PositionShowsClosed(const Picture& picture) {
    return PositionHeaderShows(picture) &&
           CountPixels(picture, belowPositionBand, IsHeader) > AreaOf(belowPositionBand) * 3 / 4;
}
bool PositionShowsOpen(const Picture& picture) {
    return PositionHeaderShows(picture) && CountPixels(picture, belowPositionBand, IsHeader) == 0;
}

// The designer opens the sprite's Position, then opens the other world and selects its statue,
// which has the sprite's entity id: the statue's Position shows closed, and a click opens it.
TEST_F(TwoWorldsGLTest, AComponentOpenedInOneWorldShowsClosedForTheSameIdInAnother) {
    ASSERT_TRUE(LoadWorldThrough(introFirstWorld, "Test World")) << Title();
    SelectInEntityList("Sprite");
    Click(1020, positionHeaderY);
    // The pointer off the headers, which it would light.
    Move(600, 600);
    EXPECT_TRUE(PositionShowsOpen(ScreenshotOnceItShows("folds-1-sprite", PositionShowsOpen)))
        << "the sprite's Position did not open";

    Keys("ctrl+o");
    ASSERT_TRUE(LoadWorldThrough(openSecondWorld, "Under World")) << Title();
    // The filter's "Clear" button empties the filter, which still holds the sprite's name.
    Click(228, 101);
    SelectInEntityList("Statue");
    Move(600, 600);
    const Picture statue = ScreenshotOnceItShows("folds-2-statue", PositionHeaderShows);
    ASSERT_TRUE(PositionHeaderShows(statue)) << "the statue's components are not shown";
    EXPECT_TRUE(PositionShowsClosed(statue)) << "the statue shows the sprite's Position open";

    Click(1020, positionHeaderY);
    Move(600, 600);
    EXPECT_TRUE(PositionShowsOpen(ScreenshotOnceItShows("folds-3-statue-opened", PositionShowsOpen)))
        << "the click did not open the statue's Position";
}

// Keys come faster than the editor draws: the editor is held still (as a frame that lasts) while
// a chord, a word and three Backspaces are sent, so all of them wait for one poll of its events.
// Each must count as typed: Ctrl+A selects the name typed before, the word replaces it, and each
// Backspace takes one letter off its end.
TEST_F(VonnEditorGLTest, KeysSentWithinOneFrameAllCountInOrder) {
    ASSERT_TRUE(LoadTheOnlyWorld("Test World")) << Title();
    Keys("ctrl+shift+s");
    Click(550, 302);
    Type("Wrong");

    ASSERT_EQ(kill(editor, SIGSTOP), 0);
    Shell("xdotool key ctrl+a");
    Shell("xdotool type -- 'Savedxyz'");
    Shell("xdotool key BackSpace BackSpace BackSpace");
    ASSERT_EQ(kill(editor, SIGCONT), 0);
    // The waiting events go in a frame or two at a time.
    frames->Forget();
    ASSERT_TRUE(frames->Wait(60, deadline)) << "the editor drew nothing after its pause";
    Screenshot("keys-within-one-frame");

    Keys("Return");
    const fs::path worlds = folder.Path() / "assets/Worlds";
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(worlds / "Saved.world"); }));
    for (const auto& entry : fs::directory_iterator(worlds)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "Saved.world" || name == "TestWorld.world") << "saved as " << name;
    }
}

// The first level of the game, copied so the shipped file is never changed, alone in the world
// list; every other asset folder is the shipped one (the key layout a copy too).
class VonnEditorPlayGLTest : public VonnEditorGLTest {
protected:
    void MakeRoot(const fs::path& root) override {
        const fs::path repository = fs::current_path();
        fs::create_symlink(repository / "Shaders", root / "Shaders");
        fs::create_directories(root / "assets/Worlds");
        fs::copy(repository / "assets/Worlds" / levelFile, root / "assets/Worlds" / levelFile);
        for (const auto& entry : fs::directory_iterator(repository / "assets")) {
            const fs::path target = root / "assets" / entry.path().filename();
            if (entry.path().filename() == "CustomKeys") {
                fs::copy(entry.path(), target, fs::copy_options::recursive);
            } else if (!fs::exists(target)) {
                fs::create_symlink(entry.path(), target);
            }
        }
    }

    // Types the x of the named entity's position into the properties window: the entity picked in
    // the entity list, its Position header opened (on the row given: the window lists an entity's
    // components by name), and its x field below it turned into a text field by ctrl+click.
    void SetPositionX(const std::string& entity, int positionRow, const std::string& x) {
        SelectInEntityList(entity);
        Click(1020, positionRow);
        ControlClick(1022, positionRow + 23);
        Type(x);
        Keys("Return");
    }

    // Differing pixels of the game view in two screenshots.
    static long GameViewDifference(const std::string& first, const std::string& second) {
        const std::string crop = " -crop 352x360+604+70 +repage ";
        const std::string output =
            Shell("convert '" + Shot(first) + "'" + crop + "/tmp/$$-a.png && " + "convert '" +
                  Shot(second) + "'" + crop + "/tmp/$$-b.png && " +
                  "compare -metric AE /tmp/$$-a.png /tmp/$$-b.png null: 2>&1; " +
                  "rm -f /tmp/$$-a.png /tmp/$$-b.png");
        return std::atol(output.c_str());
    }

    static std::string Shot(const std::string& stage) {
        return std::string(EDITOR_SCREENSHOT_DIR) + "/vonneditor-" + stage + ".png";
    }

    // The text of the player's position in the saved level.
    std::string SavedPlayerPosition() const {
        const std::string text = ReadText(folder.File("assets/Worlds/" + levelFile));
        const std::size_t player = text.find("\"Entity Name\": \"Player\"");
        const std::size_t position = text.find("\"Position\"", player);
        if (player == std::string::npos || position == std::string::npos) return {};
        return text.substr(position, 800);
    }

    std::string Output() const { return ReadText(folder.File("editor-output.txt")); }

    // Loads the level and presses the game window's Play; true once the level's doors are made.
    bool PlayLevelOne() {
        if (!LoadTheOnlyWorld("Level 1")) {
            ADD_FAILURE() << "the level did not load: " << Title();
            return false;
        }
        Click(734, 56);
        const bool playing =
            WaitUntil([this] { return Contains(Output(), "DoorNumber 1 created"); });
        EXPECT_TRUE(playing) << "play mode did not start";
        return playing;
    }

    const std::string levelFile = "MurkvaleLevelOne.world";
};

TEST_F(VonnEditorPlayGLTest, APositionEditedInThePropertiesWindowOutlivesPlayMode) {
    ASSERT_TRUE(LoadTheOnlyWorld("Level 1")) << Title();

    SetPositionX("Player", 211, "-4");
    ASSERT_TRUE(WaitForTitle("VonnEditor - Level 1*")) << Title();
    Screenshot("play-1-edited");

    Click(734, 56);
    Screenshot("play-2-playing");
    EXPECT_TRUE(WaitUntil([] {
        Screenshot("play-3-playing");
        return GameViewDifference("play-2-playing", "play-3-playing") > 100;
    })) << "the game view stood still in play mode";

    Click(734, 56);
    Screenshot("play-4-stopped");
    Keys("ctrl+s");
    ASSERT_TRUE(WaitForTitle("VonnEditor - Level 1")) << Title();
    const std::string position = SavedPlayerPosition();
    EXPECT_TRUE(Contains(position, "\"float\": -4.0")) << position;
    EXPECT_TRUE(Contains(position, "\"float\": -6.0")) << position;
}

// Ctrl+S while the level plays in the editor is the editor's (it does not save in play mode): the
// game never reads its S as the player's "walk down" key. A plain S afterwards is the game's.
TEST_F(VonnEditorPlayGLTest, CtrlSWhilePlayingIsTheEditorsAndNotTheGames) {
    ASSERT_TRUE(PlayLevelOne());
    Keys("ctrl+s");
    ASSERT_TRUE(WaitUntil([&] { return Contains(Output(), "Cannot save world while in play"); }))
        << "the editor did not answer Ctrl+S";
    const std::size_t beforePlainS = Output().size();
    Keys("s");
    ASSERT_TRUE(WaitUntil([&] { return Contains(Output(), "Key 83"); }))
        << "a plain S did not reach the game";
    EXPECT_GE(Output().find("Key 83"), beforePlainS) << "the game read Ctrl+S's S";
}

// The first level in an editor that draws eight frames a second, as on a slow machine, edited as a
// designer edits numbers: steps at a person's pace, several of them within one of its frames.
class VonnEditorSlowFramesGLTest : public VonnEditorPlayGLTest {
protected:
    std::vector<RealWindow::Variable> Environment() const override {
        return {{"LD_PRELOAD", SLOW_FRAMES_LIBRARY}, {"WYRM_FRAME_SECONDS", "0.125"}};
    }

    // With the pointer on the Position's x field: double-clicks it, selects its text with Ctrl+A,
    // types x, goes on to the y field with Tab, types y and ends with Enter, each step about 70 ms
    // after the last, as a person's hands take them, with no wait for the editor's frames between.
    void EditPosition(const std::string& x, const std::string& y) {
        const char* const step = " && sleep 0.07 && xdotool ";
        Input("click --repeat 2 --delay 90 1" + std::string(step) + "key ctrl+a" + step +
              "type --delay 70 -- '" + x + "'" + step + "key Tab" + step + "type --delay 70 -- '" +
              y + "'" + step + "key Return");
    }

    static constexpr int positionXField = 1022;
};

// Twenty edits of the player's position, each saved with Ctrl+S: the saved level holds each
// edit's x and y.
TEST_F(VonnEditorSlowFramesGLTest, TwentyNumberEditsAllTakeAtEightFramesASecond) {
    ASSERT_TRUE(LoadTheOnlyWorld("Level 1")) << Title();
    SelectInEntityList("Player");
    const int positionRow = 211;
    Click(1020, positionRow);
    Screenshot("slow-frames-0-position");
    Move(positionXField, positionRow + 23);
    for (int edit = 0; edit < 20; ++edit) {
        const std::string x = std::to_string(edit - 7) + ".5";
        const std::string y = std::to_string(3 - edit) + ".25";
        SCOPED_TRACE("edit " + std::to_string(edit) + ": " + x + ", " + y);
        EditPosition(x, y);
        Keys("ctrl+s");
        ASSERT_TRUE(WaitForTitle("VonnEditor - Level 1")) << Title();
        const std::string position = SavedPlayerPosition();
        EXPECT_TRUE(Contains(position, "\"float\": " + x + "\n")) << position;
        EXPECT_TRUE(Contains(position, "\"float\": " + y + "\n")) << position;
        if (HasFailure()) Screenshot("slow-frames-lost-edit");
    }
}

// The focused window's title bar in the GUI's dark style.
bool IsActiveTitleBar(const unsigned char* pixel) {
    const auto near = [](int value, int wanted) { return std::abs(value - wanted) <= 8; };
    return near(pixel[0], 41) && near(pixel[1], 74) && near(pixel[2], 122);
}

// The row holds a focused title bar across most of the game window's width (600 to 960).
bool GameTitleBarOnRow(const Picture& picture, int y) {
    const Area row{610, y, 340, 1};
    return CountPixels(picture, row, IsActiveTitleBar) > row.width * 3 / 4;
}

// The first screenshot row at or below from showing the game window's title bar; -1 for none.
int GameTitleBarRow(const Picture& picture, int from) {
    for (int y = from; y < picture.height; ++y) {
        if (GameTitleBarOnRow(picture, y)) return y;
    }
    return -1;
}

// While the level plays, the game window is taken down by its title bar, then its picture is
// dragged up past the screen's top: the window stops with its title bar just below the menu bar,
// where the bar is taken again and the window dragged down by it.
TEST_F(VonnEditorPlayGLTest, TheGameWindowsTitleBarStaysInReachOfTheMouse) {
    ASSERT_TRUE(PlayLevelOne());
    const int atStart = GameTitleBarRow(Screenshot("title-0-playing"), 0);
    ASSERT_GE(atStart, 19) << "no title bar of the game window shows";
    ASSERT_LE(atStart, 21);

    Drag(700, 28, 700, 178);
    EXPECT_EQ(GameTitleBarRow(Screenshot("title-1-lowered"), 0), atStart + 150);
    Drag(780, 400, 780, 0);
    EXPECT_EQ(GameTitleBarRow(Screenshot("title-2-pushed-up"), 0), atStart)
        << "the title bar is not just below the menu bar";
    Drag(700, 28, 700, 228);
    EXPECT_EQ(GameTitleBarRow(Screenshot("title-3-taken-down"), 0), atStart + 200)
        << "the title bar could not be taken";
}

// An unfocused window's title bar in the GUI's dark style.
bool IsInactiveTitleBar(const unsigned char* pixel) {
    return IsGrey(pixel, 8, 12);
}

// Three quarters of the area pass the test.
bool Shows(const Picture& picture, const Area& area, bool (*test)(const unsigned char*)) {
    return CountPixels(picture, area, test) >= AreaOf(area) * 3 / 4;
}

// A row of a title bar on the screen's bottom edge, above its text, in the right column of the
// default layout (960 to 1280): its left end, which a window moved over it leaves uncovered, and
// the rest of it.
constexpr Area bottomBarEnd{962, 703, 68, 1};
constexpr Area bottomBarRest{1040, 703, 238, 1};
// Rows of title bars of the right column's windows whole in sight at the screen's bottom: the
// custom inputs' where the default layout puts it, and the taller properties'.
constexpr Area customInputsBar{962, 591, 300, 1};
constexpr Area propertiesWholeBar{962, 304, 300, 1};

// Before a world is chosen the editor warns of nothing. Then the custom inputs, at the bottom of
// the right column, are parked on the screen's bottom edge, only their title bar in sight, and the
// properties, at its top, are dragged down over them: the properties stop short of the parked
// bar's left end, where a click brings the custom inputs in front again, where they stood. The
// properties, hidden behind them, are then brought in front by the Windows menu, whole in sight,
// and so are the custom inputs after them.
TEST_F(VonnEditorGLTest, NoMovedWindowHidesAnotherAndTheWindowsMenuBringsOneInFront) {
    const std::string output = ReadText(folder.File("editor-output.txt"));
    EXPECT_TRUE(Contains(output, "creating window Assets")) << output;
    EXPECT_FALSE(Contains(output, "is invalid")) << output;
    EXPECT_FALSE(Contains(output, "no camera")) << output;
    // "New World" in the intro popup.
    Click(513, 293);

    Drag(1100, 589, 1100, 719);
    const auto parkedInFront = [](const Picture& picture) {
        return Shows(picture, bottomBarEnd, IsActiveTitleBar) &&
               Shows(picture, bottomBarRest, IsActiveTitleBar);
    };
    const Picture parked = ScreenshotOnceItShows("windows-1-parked", parkedInFront);
    EXPECT_TRUE(parkedInFront(parked)) << "the custom inputs' title bar is not on the bottom edge";

    Drag(1100, 28, 1100, 719);
    const Picture movedOver =
        ScreenshotOnceItShows("windows-2-moved-over", [](const Picture& picture) {
            return Shows(picture, bottomBarEnd, IsInactiveTitleBar) &&
                   Shows(picture, bottomBarRest, IsActiveTitleBar);
        });
    EXPECT_TRUE(Shows(movedOver, bottomBarEnd, IsInactiveTitleBar))
        << "the properties cover the parked title bar";
    EXPECT_TRUE(Shows(movedOver, bottomBarRest, IsActiveTitleBar))
        << "the properties did not come down";

    Click(1010, 710);
    const Picture clicked = ScreenshotOnceItShows("windows-3-parked-in-front", parkedInFront);
    EXPECT_TRUE(parkedInFront(clicked))
        << "the custom inputs are not in front where they were parked";

    // "Properties" in the Windows menu, below "World Settings", "Scene" and "Current Systems": the
    // properties, dragged down to the bottom edge behind the custom inputs, come back in front and
    // whole in sight, over the custom inputs.
    Click(137, 9);
    Click(147, 97);
    const Picture chosen =
        ScreenshotOnceItShows("windows-4-properties-in-front", [](const Picture& picture) {
            return Shows(picture, propertiesWholeBar, IsActiveTitleBar) &&
                   !Shows(picture, bottomBarRest, IsActiveTitleBar);
        });
    EXPECT_TRUE(Shows(chosen, propertiesWholeBar, IsActiveTitleBar))
        << "the properties are not whole in sight in front";
    EXPECT_FALSE(Shows(chosen, bottomBarRest, IsActiveTitleBar))
        << "a title bar is still parked on the bottom edge";

    // "Custom Inputs", ninth in the menu, still parked on the bottom edge behind the properties:
    // they come back in front and whole in sight, their title bar where it stood before.
    Click(137, 9);
    Click(147, 202);
    const Picture recalled =
        ScreenshotOnceItShows("windows-5-custom-inputs-whole", [](const Picture& picture) {
            return Shows(picture, customInputsBar, IsActiveTitleBar) &&
                   Shows(picture, propertiesWholeBar, IsInactiveTitleBar);
        });
    EXPECT_TRUE(Shows(recalled, customInputsBar, IsActiveTitleBar))
        << "the custom inputs are not whole in sight in front";
    EXPECT_TRUE(Shows(recalled, propertiesWholeBar, IsInactiveTitleBar))
        << "the properties kept the focus";
}

// A root whose asset tree the assets window lists exactly: the shipped folders are linked (the
// walk does not enter links), the obelisk archetype and a texture are real files, and the worlds
// folder is the root's own.
class BuildWorldGLTest : public VonnEditorGLTest {
protected:
    void MakeRoot(const fs::path& root) override {
        const fs::path repository = fs::current_path();
        fs::create_symlink(repository / "Shaders", root / "Shaders");
        fs::create_directories(root / "assets/Worlds");
        fs::create_directories(root / "assets/Archetype");
        fs::create_directories(root / "assets/Props");
        for (const char* archetype : {"Obelisk.arch", "Camera.arch"}) {
            fs::copy_file(repository / "assets/Archetype" / archetype,
                          root / "assets/Archetype" / archetype);
        }
        fs::copy_file(repository / "tests/data/assets/Art/Crate.png",
                      root / "assets/Props/Crate.png");
        for (const auto& entry : fs::directory_iterator(repository / "assets")) {
            const fs::path target = root / "assets" / entry.path().filename();
            if (!fs::exists(target)) fs::create_symlink(entry.path(), target);
        }
    }

    // Where the archetype stands in the assets window's list: the editor lists the folder in the
    // order the file system gives, as this walk does.
    int ArchetypeIndex(const std::string& name) const {
        int index = 0;
        for (const auto& entry : fs::directory_iterator(folder.Path() / "assets/Archetype")) {
            if (entry.path().stem() == name) return index;
            ++index;
        }
        ADD_FAILURE() << name << " is not among the archetypes";
        return 0;
    }
};

// The default layout in the 1280 by 720 window, in world units of the scene view (its camera at
// the origin showing 10 units of height in about 386 pixels) and in pixels of the lists.
constexpr int sceneCentreX = 420;
constexpr int sceneCentreY = 239;
constexpr float pixelsPerUnit = 38.6f;
int SceneX(float x) {
    return sceneCentreX + static_cast<int>(x * pixelsPerUnit);
}
int SceneY(float y) {
    return sceneCentreY - static_cast<int>(y * pixelsPerUnit);
}
constexpr int assetsTexturesLine = 519;
constexpr int assetsRowStep = 17;
constexpr int entityFirstRow = 121;
constexpr int menuFirstItem = 14;

TEST_F(BuildWorldGLTest, BuildsAWorldFromNothingThatTheGameStartsOn) {
    // "New World" in the intro popup.
    Click(513, 293);
    Screenshot("build-1-new");

    // Open both lists of the assets window: Textures (one texture), then Archetypes (two).
    Click(40, assetsTexturesLine);
    Click(40, assetsTexturesLine + 2 * assetsRowStep);
    const int textureRow = assetsTexturesLine + assetsRowStep;
    const auto archetypeRow = [this](const std::string& name) {
        return assetsTexturesLine + (3 + ArchetypeIndex(name)) * assetsRowStep;
    };
    Screenshot("build-2-assets");

    Drag(60, archetypeRow("Obelisk"), SceneX(-2), SceneY(-2));
    Drag(60, archetypeRow("Obelisk"), SceneX(3), SceneY(-3));
    EXPECT_TRUE(WaitUntil([this] {
        const std::string title = Title();
        return !title.empty() && title.back() == '*';
    })) << "a drop is an unsaved change";
    Drag(60, textureRow, SceneX(-2), SceneY(-2));
    Screenshot("build-3-dropped");

    // Pick the first obelisk, then drag its horizontal bar two units to the right.
    ControlClick(SceneX(-2), SceneY(-2));
    Drag(SceneX(0.2f), SceneY(-2), SceneX(2.2f), SceneY(-2));
    Screenshot("build-4-moved");

    // Copy the moved obelisk and paste it into a new entity over the list's empty space; delete
    // the second obelisk.
    RightClick(60, entityFirstRow);
    Click(85, entityFirstRow + menuFirstItem + assetsRowStep);
    RightClick(60, 300);
    Click(85, 300 + menuFirstItem);
    RightClick(60, entityFirstRow + assetsRowStep);
    Click(85, entityFirstRow + assetsRowStep + menuFirstItem);
    Screenshot("build-5-listed");

    // A camera over them, for the game to show the world through.
    Drag(60, archetypeRow("Camera"), SceneX(0), SceneY(2));

    const fs::path saved = SaveAsNew("Built");
    ASSERT_TRUE(fs::exists(saved)) << ReadText(folder.File("editor-output.txt"));
    Screenshot("build-6-saved");

    // The game starts on the saved world (as its first world) and shows it through the camera,
    // full screen over the editor.
    Picture game;
    EXPECT_TRUE(GameRunsOn(saved, "build-7-game", game));
    EXPECT_FALSE(MenuBarShows(game)) << "the game's window does not cover the editor";
    EXPECT_TRUE(GameShows(game)) << "the game shows nothing of the built world";

    // The entities are where they were placed: the moved obelisk and its copy two units right of
    // the drop point, with the dropped texture; the deleted one is gone.
    World world("Check");
    ASSERT_NO_FATAL_FAILURE(LoadSaved(world, "assets/Worlds/Built.world"));
    const Entity moved = world.GetEntityByName("Obelisk");
    const Entity copy = world.GetEntityByName("Obelisk (2)");
    ASSERT_TRUE(moved.IsValid());
    ASSERT_TRUE(copy.IsValid());
    const Entity camera = world.GetEntityByName("Camera");
    ASSERT_TRUE(camera.IsValid());
    EXPECT_NEAR(world.GetComponent<Position>(camera)->value.y, 2.0f, 0.3f);
    // A deleted entity goes at the next world update, which the game window runs every frame.
    if (rttr::type::get_by_name("GameWindow").is_valid()) {
        EXPECT_FALSE(world.GetEntityByName("Obelisk (1)").IsValid());
    }
    for (Entity entity : {moved, copy}) {
        const glm::vec3 position = world.GetComponent<Position>(entity)->value;
        EXPECT_NEAR(position.x, 0.0f, 0.3f);
        EXPECT_NEAR(position.y, -2.0f, 0.3f);
    }
    EXPECT_TRUE(Contains(ReadText(saved.string()), "assets/Props/Crate.png"));
}

// Links the shaders and each shipped asset folder that the root does not hold yet.
void LinkShippedFolders(const fs::path& root) {
    const fs::path repository = fs::current_path();
    fs::create_symlink(repository / "Shaders", root / "Shaders");
    fs::create_directories(root / "assets");
    for (const auto& entry : fs::directory_iterator(repository / "assets")) {
        const fs::path target = root / "assets" / entry.path().filename();
        if (!fs::exists(target)) fs::create_symlink(entry.path(), target);
    }
}

// The editor started in a copy of the repository root: the shipped worlds copied, so none is
// changed, every other folder linked.
class ShippedRootGLTest : public VonnEditorGLTest {
protected:
    void MakeRoot(const fs::path& root) override {
        fs::create_directories(root / "assets");
        fs::copy(fs::current_path() / "assets/Worlds", root / "assets/Worlds",
                 fs::copy_options::recursive);
        LinkShippedFolders(root);
    }
};

// The interface is drawn whatever the world holds, from the start on: before a world is chosen
// (the intro popup over it) and over the empty world of "New World".
TEST_F(ShippedRootGLTest, TheInterfaceShowsAtStartAndOverANewWorld) {
    EXPECT_TRUE(IntroPopupShows(Screenshot("shown-1-start")));
    EXPECT_EQ(Title(), "VonnEditor");
    // "New World" in the intro popup.
    Click(513, 293);
    EXPECT_FALSE(IntroPopupShows(ScreenshotOnceTheIntroPopupHasClosed("shown-2-new-world")));
}

// The worlds folder holds one world whose only entity is a camera.
class CameraOnlyGLTest : public VonnEditorGLTest {
protected:
    void MakeRoot(const fs::path& root) override {
        fs::create_directories(root / "assets/Worlds");
        WriteText((root / "assets/Worlds/CameraOnly.world").string(), R"({
    "value0": {
        "value0": 3,
        "World Name": "Camera Only",
        "value1": 0,
        "value2": 0,
        "Systems": ["RenderSystem"],
        "Entities": [
            {
                "Is Archetype?": false,
                "Entity Name": "Camera",
                "Data": [{"type": "Camera"}, {"type": "Position"}]
            }
        ]
    }
}
)");
        LinkShippedFolders(root);
    }
};

// A world that draws no sprite, edited and played, and played on after its camera is deleted.
TEST_F(CameraOnlyGLTest, TheInterfaceShowsOverACameraOnlyWorldEditedAndPlayed) {
    EXPECT_TRUE(IntroPopupShows(Screenshot("camera-1-intro")));
    ASSERT_TRUE(LoadTheOnlyWorld("Camera Only")) << Title();
    EXPECT_FALSE(IntroPopupShows(ScreenshotOnceTheIntroPopupHasClosed("camera-2-loaded")));

    // Play (the game window's toolbar), then the camera deleted while the world plays.
    Click(734, 56);
    Screenshot("camera-3-playing");
    SelectInEntityList("Camera");
    Keys("Delete");
    Screenshot("camera-4-camera-deleted");
    Click(734, 56);
    Screenshot("camera-5-stopped");
    EXPECT_EQ(Title(), "VonnEditor - Camera Only");
}

}  // namespace

// The first level with a texture of its own in the assets window's list, in a folder the
// shipped assets do not have.
class GraphicsEditGLTest : public VonnEditorPlayGLTest {
protected:
    void MakeRoot(const fs::path& root) override {
        fs::create_directories(root / "assets/Swatches");
        fs::copy_file(fs::current_path() / "tests/data/assets/Art/Crate.png",
                      root / "assets/Swatches/Crate.png");
        VonnEditorPlayGLTest::MakeRoot(root);
    }
};

TEST_F(GraphicsEditGLTest, TextureParticlesAndAnimationEditedInThePropertiesWindowReachTheGame) {
    ASSERT_TRUE(LoadTheOnlyWorld("Level 1")) << Title();
    SelectInEntityList("Crate");
    Screenshot("gfx-1-selected");
    // The crate's Renderer header, its material's "Properties" node, the assets' Textures list.
    Click(1020, 257);
    Click(1035, 346);
    Click(40, 519);
    Screenshot("gfx-2-renderer");
    Drag(100, 536, 1060, 405);
    Screenshot("gfx-3-texture");
    // A particle emitter added through the component menu's search: the menu lists the classes in
    // the reflection's order, which the program's link order decides.
    Click(1015, 96);
    Click(1000, 115);
    Type("ParticleSystem");
    Screenshot("gfx-4-menu");
    Click(980, 135);
    Screenshot("gfx-5-particles");
    // Renderer closed, the emitter opened, its preset combo opened.
    Click(1020, 280);
    Click(1020, 234);
    Click(1050, 257);
    Screenshot("gfx-6-presets");
    Click(990, 332);
    Click(1020, 234);
    Screenshot("gfx-7-rain");
    // An animation added to the second crate the same way (the first entry of the menu): it would
    // draw its skeleton's atlas over the first crate's new texture. Then its header, its "State"
    // node and the state combo.
    Click(28, 139);
    Click(1015, 96);
    Click(1000, 115);
    Type("Animation");
    Click(980, 135);
    Click(1020, 119);
    Click(1000, 156);
    Click(1050, 179);
    Screenshot("gfx-8-states");
    Click(1010, 216);
    Screenshot("gfx-9-idle");

    // The systems window: a test movement system added from "Add System" (it goes first in the
    // list), the destructible props' system below it deleted from its right-click menu.
    Click(995, 476);
    Screenshot("gfx-10-add-system");
    Click(1050, 567);
    RightClick(1000, 517);
    Click(1030, 532);
    Screenshot("gfx-11-systems");

    Keys("ctrl+s");
    ASSERT_TRUE(WaitForTitle("VonnEditor - Level 1")) << Title();
    // A saved document quits at once; the game then has the screen to itself.
    Keys("shift+Escape");
    EXPECT_EQ(WaitForExit(), 0) << ReadText(folder.File("editor-output.txt"));
    const fs::path saved = folder.Path() / "assets/Worlds" / levelFile;
    Picture game;
    EXPECT_TRUE(GameRunsOn(saved, "gfx-12-game", game));
    EXPECT_TRUE(GameShows(game)) << "the game shows nothing of the level";

    World world("Check");
    ASSERT_NO_FATAL_FAILURE(LoadSaved(world, "assets/Worlds/" + levelFile));
    const Entity crate = world.GetEntityByName("Crate 1");
    ASSERT_TRUE(crate.IsValid());
    EXPECT_EQ(world.GetComponent<Renderer>(crate)->material.GetTexture(0).GetName(),
              "assets/Swatches/Crate.png");
    const auto* emitter = world.GetComponent<ParticleSystemComponent>(crate);
    ASSERT_NE(emitter, nullptr);
    ParticleSystemComponent rain;
    rain.SetTemplate(ParticlePreset::Rain);
    EXPECT_EQ(emitter->rangeX, rain.rangeX);
    EXPECT_EQ(emitter->lifetimeMax, rain.lifetimeMax);
    EXPECT_EQ(emitter->initialVelocityMin, rain.initialVelocityMin);
    const auto* animation = world.GetComponent<Animation>(world.GetEntityByName("Crate 2"));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetAnimationName(), "raptor");
    EXPECT_EQ(animation->GetStateName(), "idle");

    const std::string text = ReadText(saved.string());
    const std::string systems = text.substr(text.find("\"Systems\""), 800);
    EXPECT_TRUE(Contains(systems, "\"CubeMovementSystem\"")) << systems;
    EXPECT_FALSE(Contains(systems, "\"DestroyableObjectSystem\"")) << systems;
}

namespace {

// The placeholder art's floor and wall colours (scripts/make-art.sh).
constexpr unsigned char floorStone[] = {0x6b, 0x7a, 0x5c};
constexpr unsigned char wallBrick[] = {0x7f, 0x2f, 0x1d};

bool Near(const unsigned char* pixel, const unsigned char* colour) {
    for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(pixel[channel] - colour[channel]) > 14) return false;
    }
    return true;
}
bool IsFloor(const unsigned char* pixel) {
    return Near(pixel, floorStone);
}
bool IsWall(const unsigned char* pixel) {
    return Near(pixel, wallBrick);
}
// The player's blue tunic (scripts/make-skeletons.py), lit or shaded, flashing when struck: the
// only blue of a level.
bool IsPlayer(const unsigned char* pixel) {
    return pixel[2] >= 60 && pixel[2] > 2 * pixel[0] && pixel[2] > pixel[1] + 20;
}

// The mean column of the player's pixels; -1 when there are none.
double PlayerX(const Picture& picture) {
    double sum = 0.0;
    long count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (IsPlayer(picture.At(x, y))) {
                sum += x;
                ++count;
            }
        }
    }
    return count == 0 ? -1.0 : sum / static_cast<double>(count);
}

// How much of the level's floor, walls and player an area of the picture shows, as shares of
// the area's pixels.
struct LevelSeen {
    double floor = 0.0;
    double wall = 0.0;
    double player = 0.0;
};

LevelSeen SeeLevel(const Picture& picture, const Area& area) {
    const auto share = [&](bool (*test)(const unsigned char*)) {
        return static_cast<double>(CountPixels(picture, area, test)) /
               static_cast<double>(AreaOf(area));
    };
    return {share(IsFloor), share(IsWall), share(IsPlayer)};
}

// The floor covers about a tenth of the view it is seen in, a wall a tenth of that, and the
// player's tunic a small part of the player.
bool LevelShows(const LevelSeen& seen) {
    return seen.floor > 0.02 && seen.wall > 0.003 && seen.player > 0.0001;
}

std::ostream& operator<<(std::ostream& out, const LevelSeen& seen) {
    return out << "floor " << seen.floor << ", wall " << seen.wall << ", player " << seen.player;
}

// The scene view below its overlay and the game view's picture in the 1280 by 720 editor window.
constexpr Area sceneView{248, 140, 350, 290};
constexpr Area gameView{607, 152, 345, 195};

// A copy of the repository root whose archetypes are real files, so the assets window lists every
// shipped one; the worlds and key layout are copies too, every other folder is linked.
class LevelBuildGLTest : public VonnEditorPlayGLTest {
protected:
    void MakeRoot(const fs::path& root) override {
        const fs::path repository = fs::current_path();
        fs::create_directories(root / "assets");
        for (const char* copied : {"Archetype", "Worlds", "CustomKeys"}) {
            fs::copy(repository / "assets" / copied, root / "assets" / copied,
                     fs::copy_options::recursive);
        }
        LinkShippedFolders(root);
    }

    // Narrows the assets window's list to one archetype with the filter and drags it into the
    // scene view at the world point.
    void Place(const std::string& filter, float x, float y) {
        Click(filterX, filterY);
        Keys("ctrl+a");
        Type(filter);
        Drag(60, firstArchetypeRow, SceneX(x), SceneY(y));
    }

    // The step's screenshot name, with the screen's size: the test runs on screens of either.
    std::string Stage(const std::string& step) const { return "level-" + screenSize + "-" + step; }

    void SetUp() override {
        std::string size = Shell("xdotool getdisplaygeometry");
        std::replace(size.begin(), size.end(), ' ', 'x');
        screenSize = size;
        VonnEditorPlayGLTest::SetUp();
    }

    std::string screenSize;
    static constexpr int addSystemX = 995;
    static constexpr int addSystemY = 476;
    static constexpr int layerSystemRow = 448;
    static constexpr int collisionResolutionRow = 533;
    static constexpr int playerCollisionRow = 652;
    static constexpr int filterX = 86;
    static constexpr int filterY = 475;
    static constexpr int archetypesLine = assetsTexturesLine + assetsRowStep;
    static constexpr int firstArchetypeRow = archetypesLine + assetsRowStep;
};

// A level designer's first level, from "New World" and the assets window: a floor, walls on two
// sides, the exit door, a lava pool off the player's way, the player, a knight (sent far off in the
// properties window) and the level's camera, with the systems that move, stop and sort characters
// added in the systems window. It is saved, played in the editor, and played in the game, where the
// player walks right.
TEST_F(LevelBuildGLTest, ALevelBuiltFromTheAssetsWindowPlaysInTheEditorAndTheGame) {
    Click(513, 293);
    Click(40, archetypesLine);
    Screenshot(Stage("1-new"));

    struct Piece {
        const char* filter;
        float x;
        float y;
    };
    // The filter keeps the one archetype: its "-" terms, which count only before the name's,
    // drop the others the name is part of. The overlay at the scene view's top left takes no
    // drops.
    for (const Piece& piece :
         {Piece{"Floor", 0.0f, -1.0f}, Piece{"-Upright,Wall", 0.5f, 2.3f},
          Piece{"WallUpright", -3.5f, -1.0f}, Piece{"ExitDoor", 2.5f, 2.3f},
          Piece{"Lava", -0.5f, 1.5f}, Piece{"-Health,-Particles,Player", -1.5f, -2.0f},
          Piece{"MeleeEnemy", 3.5f, 0.0f}, Piece{"Camera", 0.0f, -1.0f}}) {
        Place(piece.filter, piece.x, piece.y);
    }
    // The systems that move what has a velocity, stop it at walls and draw characters in front
    // of the floor and hazards by their depth, from the systems window's "Add System" list (in
    // the program's link order).
    for (const int systemRow : {playerCollisionRow, collisionResolutionRow, layerSystemRow}) {
        Click(addSystemX, addSystemY);
        Click(1060, systemRow);
    }
    // The knight is sent far off to the west through its position's x field in the properties
    // window, beyond its sight of the player: the walk below tries walking, not a fight, which a
    // loaded machine's slow screenshots would give the knight time to win.
    SetPositionX("MeleeEnemy", 256, "-40");
    Screenshot(Stage("2-knight-sent-off"));
    const LevelSeen built = SeeLevel(Screenshot(Stage("2-built")), sceneView);
    EXPECT_TRUE(LevelShows(built)) << "the scene view shows no level: " << built;
    EXPECT_EQ(Title().back(), '*') << "a drop is an unsaved change";

    const fs::path saved = SaveAsNew("FirstLevel");
    ASSERT_TRUE(fs::exists(saved)) << ReadText(folder.File("editor-output.txt"));
    EXPECT_TRUE(WaitUntil([this] { return Title().back() != '*'; })) << Title();
    const std::string savedTitle = Title();
    Screenshot(Stage("3-saved"));

    // Play in the editor: the game view shows the level through the dropped camera, and moves.
    Click(734, 56);
    LevelSeen playing;
    EXPECT_TRUE(WaitUntil([this, &playing] {
        playing = SeeLevel(Screenshot(Stage("4-playing")), gameView);
        return LevelShows(playing);
    })) << "the game view does not show the level in play mode: "
        << playing;
    EXPECT_TRUE(WaitUntil([this] {
        Screenshot(Stage("5-playing"));
        return GameViewDifference(Stage("4-playing"), Stage("5-playing")) > 100;
    })) << "the game view stood still in play mode";
    Click(734, 56);
    Screenshot(Stage("6-stopped"));
    EXPECT_EQ(Title(), savedTitle) << "play mode left the saved world changed";

    // The game plays the saved world: the level shows, and the player walks right on D.
    Picture game;
    double walkedFrom = -1.0;
    double walkedTo = -1.0;
    // About a unit of the level, which the player walks in a fraction of a second.
    double stride = 0.0;
    EXPECT_TRUE(GameRunsOn(saved, Stage("7-game"), game, [&](const std::string& gameWindow) {
        Shell("xdotool windowfocus --sync " + gameWindow);
        const Picture start = TakeScreenshot(Stage("8-game-before-walk"));
        walkedFrom = PlayerX(start);
        Shell("xdotool keydown d");
        WaitUntil([&] {
            const Picture walked = TakeScreenshot(Stage("9-game-walked"));
            walkedTo = PlayerX(walked);
            stride = walked.width / 30.0;
            return walkedFrom >= 0.0 && walkedTo > walkedFrom + stride;
        });
        Shell("xdotool keyup d");
    }));
    const LevelSeen played = SeeLevel(game, WholeOf(game));
    EXPECT_TRUE(LevelShows(played)) << "the game shows no level: " << played;
    EXPECT_FALSE(MenuBarShows(game)) << "the game's window does not cover the editor";
    EXPECT_GE(walkedFrom, 0.0) << "the player is not there";
    EXPECT_GT(walkedTo, walkedFrom + stride) << "the player did not walk right";

    World world("Check");
    ASSERT_NO_FATAL_FAILURE(LoadSaved(world, "assets/Worlds/FirstLevel.world"));
    const Entity knight = world.GetEntityByName("MeleeEnemy");
    ASSERT_TRUE(knight.IsValid());
    EXPECT_FLOAT_EQ(world.GetComponent<Position>(knight)->value.x, -40.0f)
        << "the knight was not sent off";
}

}  // namespace
