// The built Wyrmgate, started as a player starts it and driven through the X server: keys from
// xdotool, screenshots of the whole screen read from the X server (the last of each wait kept in
// the build folder as wyrmgate-<stage>.png), the window closed the way a window manager's close
// button does it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/PresentedFrames.h"
#include "support/ScreenGrab.h"
#include "support/TemporaryFolder.h"
#include "support/TextFiles.h"
#include "support/WaitFor.h"

// Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/HeldDisplay.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Rgb {
    int r, g, b;
};

// A screenshot, top row first.
struct Screen : ScreenGrab {
    Rgb At(int x, int y) const {
        const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // How many pixels of the rectangle lie within tolerance of the colour.
    template <class Matches>
    int CountWhere(Matches matches, int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (matches(At(x, y))) ++count;
            }
        }
        return count;
    }
    int Count(Rgb colour, int x0, int y0, int x1, int y1, int tolerance = 12) const {
        return CountWhere(
            [&](Rgb p) {
                return std::abs(p.r - colour.r) <= tolerance &&
                       std::abs(p.g - colour.g) <= tolerance &&
                       std::abs(p.b - colour.b) <= tolerance;
            },
            x0, y0, x1, y1);
    }
    int CountAll(Rgb colour) const { return Count(colour, 0, 0, width, height); }
    // The mean position of the pixels near the colour, in pixels from the top left; (-1, -1)
    // when there are none.
    std::pair<double, double> Centre(Rgb colour, int tolerance = 12) const {
        double sumX = 0.0;
        double sumY = 0.0;
        int count = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (Count(colour, x, y, x + 1, y + 1, tolerance) == 1) {
                    sumX += x;
                    sumY += y;
                    ++count;
                }
            }
        }
        if (count == 0) return {-1.0, -1.0};
        return {sumX / count, sumY / count};
    }
    double MeanX(Rgb colour, int tolerance = 12) const { return Centre(colour, tolerance).first; }
};

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
        pclose(pipe);
    }
    return text;
}

bool Shell(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

// The game as a child process in its own folder, its standard error kept in a file.
class GameProcess {
public:
    GameProcess(const fs::path& folder, const std::vector<std::string>& environment = {})
        : errors(folder / "stderr.txt") {
        pid = fork();
        if (pid != 0) return;
        if (chdir(folder.c_str()) != 0) _exit(127);
        for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
        const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(file, STDERR_FILENO);
        execl(WYRMGATE_BINARY, WYRMGATE_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    ~GameProcess() {
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // The exit code once the process ended within the time; -1 when it is still running, -2
    // when a signal ended it.
    int WaitForExit(std::chrono::seconds limit = LoadedMachineDeadline) {
        int status = 0;
        exited = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit, 50ms);
        if (!exited) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }
    std::string Errors() const { return ReadText(errors.string()); }

private:
    fs::path errors;
    pid_t pid = -1;
    bool exited = false;
};

// A folder laid out like the repository root - "assets" and "Shaders" - that the game runs from,
// so anything it wrote there would show.
class GameFolder {
public:
    GameFolder() {
        const fs::path root = fs::current_path();
        fs::create_directory_symlink(root / "Shaders", folder.Path() / "Shaders");
        fs::create_directory(folder.Path() / "assets");
        for (const auto& entry : fs::directory_iterator(root / "assets")) {
            fs::create_directory_symlink(entry.path(),
                                         folder.Path() / "assets" / entry.path().filename());
        }
    }
    void Remove(const fs::path& relative) { fs::remove(folder.Path() / relative); }
    // Gives the folder an asset folder of its own ("Worlds", "SFX"), of links to what ships in it,
    // in which a test can replace or add files. Answers its path.
    fs::path OwnAssetFolder(const std::string& name) {
        const fs::path own = folder.Path() / "assets" / name;
        fs::remove(own);
        fs::create_directory(own);
        for (const auto& entry : fs::directory_iterator(fs::current_path() / "assets" / name)) {
            fs::create_symlink(entry.path(), own / entry.path().filename());
        }
        return own;
    }
    // Gives the folder a "Worlds" folder of its own: the shipped worlds but for the named ones,
    // whose place takes the text given.
    void ReplaceWorlds(const std::vector<std::pair<std::string, std::string>>& replaced) {
        const fs::path worlds = OwnAssetFolder("Worlds");
        for (const auto& [name, text] : replaced) {
            fs::remove(worlds / name);
            WriteText((worlds / name).string(), text);
        }
    }
    const fs::path& Path() const { return folder.Path(); }

private:
    TemporaryFolder folder;
};

// The frames after an input that take it in: the frame under way, the one that reads the input,
// the one that draws what it did.
constexpr int FramesToTakeInput = 3;
// Long enough for the level's idle animations to move visibly while game time runs.
constexpr int FramesOfMotion = 15;

// A place on the screen, in pixels from the top left.
struct Point {
    int x, y;
};

class WyrmgateGLTest : public ::testing::Test {
protected:
    // The pointer stays where an earlier test's clicks left it, often over a button that the next
    // game would take as hovered from its first frame, before it sees a move away: each test
    // starts with the pointer where a fresh server puts it, in the middle of the screen.
    void SetUp() override { Shell("xdotool mousemove --sync 960 540"); }

    // Screenshots until the predicate holds or the time runs out, each of a frame the game
    // presented after the one before it: a loaded game may show one frame for longer than a
    // screenshot takes, and two screenshots of it would pass for a picture at rest. The last one
    // stays in the build folder under the stage's name.
    Screen WaitForScreen(const std::string& stage, const std::function<bool(const Screen&)>& ready,
                         std::chrono::seconds limit = LoadedMachineDeadline) {
        const auto end = std::chrono::steady_clock::now() + limit;
        Screen screen;
        WaitFor(
            [&] {
                frames->Wait(1, std::chrono::duration_cast<std::chrono::milliseconds>(
                                    end - std::chrono::steady_clock::now()));
                static_cast<ScreenGrab&>(screen) = ScreenGrab::Take();
                frames->Forget();
                return screen.width > 0 && ready(screen);
            },
            limit);
        // A wait that names no stage keeps no picture: it waits for a fade to cover what was
        // shown, and a covered screen has nothing for a person to look at.
        if (!stage.empty()) {
            screen.Save(std::string(WYRMGATE_BUILD_DIR) + "/wyrmgate-" + stage + ".png");
        }
        return screen;
    }

    // The game's window once it is mapped, its presented frames watched from then on; 0 when
    // none showed within the time. A loaded machine may take many seconds to start the game.
    unsigned long FindWindow() {
        std::string id;
        const bool shown = WaitFor(
            [&] {
                id = Output("xdotool search --onlyvisible --name '^Wyrmgate$' 2>/dev/null");
                return !id.empty();
            },
            LoadedMachineDeadline, 200ms);
        if (!shown) return 0;
        frames = std::make_unique<PresentedFrames>(id.substr(0, id.find('\n')));
        return std::stoul(id);
    }

    // Finds the game's window (its id goes to window) and gives it the keyboard focus, as a
    // player's first click does. Fails when no window showed.
    void FocusGameWindow(const GameProcess& game, unsigned long& window) {
        window = FindWindow();
        ASSERT_NE(window, 0u) << game.Errors();
        Shell("xdotool windowfocus --sync " + std::to_string(window));
    }

    // Waits until the game has presented the frames that follow what the test just did.
    void AfterFrames(int count = FramesToTakeInput) {
        EXPECT_TRUE(frames->Wait(count, LoadedMachineDeadline)) << "the game drew no frames";
    }

    // Sends the input with xdotool and waits until the game's frames have taken it in.
    void Input(const std::string& arguments) {
        frames->Forget();
        Shell("xdotool " + arguments);
        AfterFrames();
    }

    // Holds the keys until a frame has seen them all down, then lets go in reverse.
    void Chord(const std::string& keys, const std::string& reversed) {
        Input("keydown " + keys);
        Input("keyup " + reversed);
    }

    // A move, a press and a release, each seen by frames of its own, as a player's click reaches
    // the game.
    void Click(int x, int y) {
        Input("mousemove --sync " + std::to_string(x) + " " + std::to_string(y));
        Input("mousedown 1");
        Input("mouseup 1");
    }

    // A click can fall between two frames of a loaded game and go unseen: it is repeated, each
    // time after a wait of step for what it opens, until that shows or the deadline passes, and
    // the last screenshot is returned. Only for clicks that a second one cannot undo once what
    // they open is up.
    Screen ClickUntil(Point point, const std::string& stage,
                      const std::function<bool(const Screen&)>& shown,
                      std::chrono::seconds step = 20s) {
        Screen screen;
        RepeatUntil([&] {
            Click(point.x, point.y);
            screen = WaitForScreen(stage, shown, step);
            return shown(screen);
        });
        return screen;
    }

    // Repeats a step of the test (an input and a wait for what it brings about) until the step
    // answers true or the deadline passes; false then.
    static bool RepeatUntil(const std::function<bool()>& step,
                            std::chrono::seconds deadline = LoadedMachineDeadline) {
        return WaitFor(step, deadline, 0ms);
    }

    static std::string Geometry(unsigned long window) {
        return Output("xdotool getwindowgeometry " + std::to_string(window));
    }

    // How many pixels differ between two screenshots taken some frames apart: the level's idle
    // animations move while game time runs.
    int Motion(const std::string& stage) {
        const Screen first = WaitForScreen(stage + "-a", [](const Screen&) { return true; });
        frames->Forget();
        AfterFrames(FramesOfMotion);
        const Screen second = WaitForScreen(stage + "-b", [](const Screen&) { return true; });
        int changed = 0;
        for (std::size_t i = 0; i < first.pixels.size() && i < second.pixels.size(); ++i) {
            if (first.pixels[i] != second.pixels[i]) ++changed;
        }
        return changed;
    }

    // Another client's window, given the keyboard focus as a desktop does when the player clicks
    // elsewhere. It lies off the screen: over the game's window it would split the damage of each
    // frame the game presents, and those frames would no longer be counted.
    class OtherWindow {
    public:
        OtherWindow() : display(XOpenDisplay(nullptr)) {
            if (!display) return;
            window =
                XCreateSimpleWindow(display, DefaultRootWindow(display), -16, -16, 8, 8, 0, 0, 0);
            XMapWindow(display, window);
            XSync(display, False);
            WaitFor(
                [&] {
                    XWindowAttributes attributes{};
                    XGetWindowAttributes(display, window, &attributes);
                    return attributes.map_state == IsViewable;
                },
                LoadedMachineDeadline, 20ms);
            XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
            XSync(display, False);
        }
        ~OtherWindow() {
            if (!display) return;
            XDestroyWindow(display, window);
            XCloseDisplay(display);
        }

    private:
        Display* display;
        ::Window window = 0;
    };

    // What a window manager sends when the close button is pressed.
    static void RequestClose(unsigned long window) {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XCloseDisplay(display);
    }

    std::unique_ptr<PresentedFrames> frames;
};

// The number after the first occurrence of key at or after from takes the value's place; the
// position after it, or npos when the key is not there.
std::size_t ReplaceValueAfter(std::string& text, std::size_t from, const std::string& key,
                              const std::string& value) {
    const std::size_t found = text.find(key, from);
    if (found == std::string::npos) return found;
    const std::size_t start = found + key.size();
    text.replace(start, text.find('\n', start) - start, value);
    return start + value.size();
}

// Each value of the property in the world's text takes the value's place.
void ReplaceEvery(std::string& text, const std::string& property, const std::string& key,
                  const std::string& value) {
    for (std::size_t at = text.find(property); at != std::string::npos;
         at = text.find(property, at + 1)) {
        ReplaceValueAfter(text, at, key, value);
    }
}

// The world's text with enemies that leave the player be: the knights and the captain stand where
// the level puts them, noticing nobody, and the obelisks shoot at nobody. A test of a level's
// layout or of its worlds then plays the same on a loaded machine, whose slow screenshots would
// otherwise leave an enemy time to kill the player; the bot playthroughs fight.
std::string WithPeacefulEnemies(std::string text) {
    ReplaceEvery(text, "\"Aggro Range\"", "\"float\": ", "0.0");
    ReplaceEvery(text, "\"Max Distance\"", "\"float\": ", "0.0");
    return text;
}

// The shipped world, its enemies peaceful.
std::pair<std::string, std::string> PeacefulWorld(const std::string& file) {
    return {file, WithPeacefulEnemies(ReadText("assets/Worlds/" + file))};
}

// Colours of the placeholder art (scripts/make-art.sh).
constexpr Rgb TeamLogoPlate{0x6a, 0x04, 0x0f};
constexpr Rgb FloorStone{0x6b, 0x7a, 0x5c};
constexpr Rgb WallBrick{0x7f, 0x2f, 0x1d};
// The hues of the fading logo plates over black, whatever the fade: the school's deep blue, the
// team's dark red.
bool NorthwickHue(Rgb p) {
    return p.b > 10 && p.b > 2 * p.r + p.r / 5 && p.g > p.r;
}
bool TeamHue(Rgb p) {
    return p.r > 10 && p.r > 3 * p.b && p.r > 3 * p.g;
}
// The player's tunic (scripts/make-skeletons.py).
constexpr Rgb PlayerBody{0x3f, 0x6f, 0xd8};

// The intro, level one, a walk, the focus and the full-screen key.
TEST_F(WyrmgateGLTest, PlaysFromIntroToTheFirstLevelAndClosesCleanly) {
    GameFolder folder;
    // The level's walls, the focus and the window are tried, not a fight.
    folder.ReplaceWorlds({PeacefulWorld("MurkvaleLevelOne.world")});
    const std::string keyLayout = ReadText("assets/CustomKeys/KeysLayout.txt");
    GameProcess game(folder.Path());
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(FocusGameWindow(game, window));

    // The intro: the first of the three logo cards fades in alone in the middle of a full
    // screen.
    const Screen intro = WaitForScreen("intro", [](const Screen& screen) {
        return screen.CountWhere(NorthwickHue, 860, 440, 1060, 640) > 10000;
    });
    EXPECT_EQ(intro.width, 1920);
    EXPECT_GT(intro.CountWhere(NorthwickHue, 860, 440, 1060, 640), 10000);
    // The team's plate would be a large red card; a few edge pixels of the fading text are not.
    EXPECT_LT(intro.CountWhere(TeamHue, 0, 0, intro.width, intro.height), 100);
    // Above the card, where a level's floor would show: the card's fading grey lettering passes
    // through the floor's colour at its edges.
    EXPECT_EQ(intro.Count(FloorStone, 0, 0, intro.width, 300), 0);

    // Left Ctrl + Left Alt + 1: the first level, its floor and brick walls filling the screen.
    Chord("Control_L Alt_L 1", "1 Alt_L Control_L");
    const Screen level = WaitForScreen("level-one", [](const Screen& screen) {
        return screen.CountAll(FloorStone) > 200000 && screen.CountAll(PlayerBody) > 300;
    });
    EXPECT_GT(level.CountAll(FloorStone), 200000);
    EXPECT_GT(level.CountAll(WallBrick), 50000);
    EXPECT_EQ(level.CountAll(TeamLogoPlate), 0);

    // The player walks left, away from the obelisk's range, while "A" (the shipped "MoveLeft") is
    // held, until the hall's west wall stops it.
    const double startX = level.MeanX(PlayerBody);
    ASSERT_GT(startX, 0.0) << "no player in the level";
    // Screenshots come a walk of many pixels apart: a figure that moved less has stopped.
    std::optional<double> lastX;
    Input("keydown a");
    const Screen moved = WaitForScreen("player-moved", [&](const Screen& screen) {
        const double x = screen.MeanX(PlayerBody);
        const bool stopped = lastX && std::abs(x - *lastX) < 10.0;
        lastX = x;
        return x > 0.0 && x < startX - 100.0 && stopped;
    });
    Input("keyup a");
    EXPECT_LT(moved.MeanX(PlayerBody), startX - 100.0) << "the player did not walk left";

    // Another window takes the focus: game time stands still, so nothing on screen moves; back
    // in focus the level moves again.
    EXPECT_GT(Motion("focused"), 0) << "the level shows no motion to freeze";
    {
        const OtherWindow other;
        frames->Forget();
        AfterFrames();
        EXPECT_EQ(Motion("unfocused"), 0) << "the game ran on without the focus";
    }
    Input("windowfocus --sync " + std::to_string(window));
    EXPECT_GT(Motion("refocused"), 0) << "the game stayed paused after the focus came back";

    // One modifier alone does nothing: Alt + I would go back to the intro.
    Chord("Alt_L i", "i Alt_L");
    const Screen stillLevel = WaitForScreen("one-modifier", [](const Screen&) { return true; });
    EXPECT_GT(stillLevel.CountAll(FloorStone), 200000);

    // The full-screen key ("F" in the shipped layout): a 960 by 540 window in the middle.
    Chord("f", "f");
    const Screen windowed = WaitForScreen("windowed", [](const Screen& screen) {
        return screen.Count(FloorStone, 0, 0, 400, 200) == 0 && screen.CountAll(FloorStone) > 50000;
    });
    EXPECT_EQ(windowed.Count(FloorStone, 0, 0, 400, 200), 0);
    EXPECT_GT(windowed.Count(FloorStone, 480, 270, 1440, 810), 50000);
    EXPECT_NE(Geometry(window).find("960x540"), std::string::npos) << Geometry(window);

    RequestClose(window);
    EXPECT_EQ(game.WaitForExit(), 0) << game.Errors();
    // The game writes no file: nothing new beside "assets" and "Shaders", the key layout as it was.
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        entries.push_back(entry.path().filename().string());
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"Shaders", "assets", "stderr.txt"}));
    EXPECT_EQ(ReadText("assets/CustomKeys/KeysLayout.txt"), keyLayout);
}

// Colours of the menu art (scripts/make-art.sh, scripts/make-menu-art.sh).
constexpr Rgb MainMenuTitle{0xfc, 0xa3, 0x11};
constexpr Rgb PageTitle{0xff, 0xd1, 0x66};
constexpr Rgb ButtonFace{0x2b, 0x21, 0x18};
constexpr Rgb KeyCap{0x3b, 0x30, 0x26};
constexpr Rgb VictoryTitle{0xff, 0xd6, 0x0a};
constexpr Rgb GameOverTitle{0xe5, 0x38, 0x3b};

// Where the buttons sit on the 1920 by 1080 screen.
constexpr Point MainMenuPlay{960, 603};
constexpr Point PauseResume{960, 429};
constexpr Point PauseOptions{960, 570};
constexpr Point SettingsControls{785, 688};
constexpr Point SettingsBack{961, 818};
constexpr Point ControlsBack{960, 824};
constexpr Point GameOverRetry{960, 600};

bool ShowsMainMenu(const Screen& screen) {
    return screen.CountAll(MainMenuTitle) > 20000;
}

bool ShowsLevel(const Screen& screen) {
    return screen.CountAll(FloorStone) > 100000 && screen.CountAll(PlayerBody) > 300;
}
// A level's fade-in slides a black sheet off to the left: it has ended once the strip along the
// screen's left edge, past the black margin beside the level, shows no black.
bool FadedIn(const Screen& screen) {
    return screen.CountAll(FloorStone) > 100000 &&
           screen.Count(Rgb{0, 0, 0}, 20, 0, 120, screen.height) < 1000;
}
// The game-over world opens as a circle from the middle: it is fully open once the corners of its
// red frame show.
bool GameOverOpen(const Screen& screen) {
    return screen.Count(GameOverTitle, 30, 30, 130, 130) > 2000 &&
           screen.Count(GameOverTitle, 1790, 950, 1890, 1050) > 2000;
}
// The pages' plate is a dark brown close to the faces and caps drawn on it: those are matched
// nearly exactly.
constexpr int Exact = 4;
// The settings page's volume buttons, a row no other page has.
int VolumeRow(const Screen& screen) {
    return screen.Count(ButtonFace, 700, 320, 1250, 370, Exact);
}
// The controls page's key caps: tens of thousands of pixels where the page shows; the level behind
// the other pages, dimmed, holds up to a thousand or so of nearly that colour, as it happens to
// lie.
int KeyCaps(const Screen& screen) {
    return screen.Count(KeyCap, 0, 0, screen.width, screen.height, Exact);
}

// A player's way through the menus with the mouse and the keyboard alone: the intro leads to the
// main menu, Play to the first level, the pause key to the pause menu, whose settings and controls
// pages open and close; the debug world keys reach the other levels, the win and the game-over
// worlds, and the game-over world's retry leads back into a level.
TEST_F(WyrmgateGLTest, PlayerFindsTheWayThroughTheMenusAndEveryWorld) {
    GameFolder folder;
    GameProcess game(folder.Path());
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(FocusGameWindow(game, window));

    ASSERT_TRUE(ShowsMainMenu(WaitForScreen("menu-main", ShowsMainMenu)))
        << "the intro did not lead to the main menu";

    const Screen level = ClickUntil(MainMenuPlay, "menu-level-one", ShowsLevel);
    ASSERT_TRUE(ShowsLevel(level)) << "Play did not start the first level";
    // The knights near the start would kill the player while this walk through the menus takes
    // its time on a loaded machine, and the game-over world would cover the level: god mode.
    Chord("g", "g");
    // The fade-in ends before the pause key counts.
    ASSERT_TRUE(FadedIn(WaitForScreen("menu-faded-in", FadedIn))) << "the fade-in did not end";

    Chord("Escape", "Escape");
    const Screen paused = WaitForScreen("menu-paused", [](const Screen& screen) {
        return screen.Count(PageTitle, 660, 200, 1260, 880) > 1500;
    });
    ASSERT_GT(paused.Count(PageTitle, 660, 200, 1260, 880), 1500) << "no pause menu";
    EXPECT_LT(VolumeRow(paused), 100);

    // A closed page's entities go at the end of the frame its successor appears in, so one frame
    // may show both: each wait below holds until the page change has settled.
    Click(PauseOptions.x, PauseOptions.y);
    const Screen settings = WaitForScreen(
        "menu-settings", [](const Screen& screen) { return VolumeRow(screen) > 3000; });
    ASSERT_GT(VolumeRow(settings), 3000) << "Options did not open the settings page";

    Click(SettingsControls.x, SettingsControls.y);
    const Screen controls = WaitForScreen("menu-controls", [](const Screen& screen) {
        return KeyCaps(screen) > 3000 && VolumeRow(screen) < 100;
    });
    ASSERT_GT(KeyCaps(controls), 3000) << "Controls did not show the key caps";
    EXPECT_LT(VolumeRow(controls), 100);

    Click(ControlsBack.x, ControlsBack.y);
    const Screen settingsAgain = WaitForScreen("menu-settings-again", [](const Screen& screen) {
        return VolumeRow(screen) > 3000 && KeyCaps(screen) < 3000;
    });
    EXPECT_GT(VolumeRow(settingsAgain), 3000) << "Back did not return to the settings page";
    EXPECT_LT(KeyCaps(settingsAgain), 3000);

    Click(SettingsBack.x, SettingsBack.y);
    const Screen pausedAgain = WaitForScreen("menu-paused-again", [](const Screen& screen) {
        return VolumeRow(screen) < 100 && screen.Count(PageTitle, 660, 200, 1260, 880) > 1500;
    });
    EXPECT_LT(VolumeRow(pausedAgain), 100) << "Back did not return to the pause menu";

    Click(PauseResume.x, PauseResume.y);
    const Screen resumed = WaitForScreen("menu-resumed", [](const Screen& screen) {
        return screen.Count(PageTitle, 660, 200, 1260, 880) < 200 && ShowsLevel(screen);
    });
    EXPECT_LT(resumed.Count(PageTitle, 660, 200, 1260, 880), 200) << "Resume left the page open";
    EXPECT_GT(Motion("menu-running"), 0) << "the level stayed paused after Resume";

    // The other levels: floor and walls again, laid out differently from the first.
    for (const char* key : {"2", "3"}) {
        Chord(std::string("Control_L Alt_L ") + key, std::string(key) + " Alt_L Control_L");
        const Screen other = WaitForScreen(std::string("menu-level-") + key, [&](const Screen& s) {
            int changed = 0;
            for (std::size_t i = 0; i < s.pixels.size() && i < level.pixels.size(); i += 3) {
                if (std::abs(s.pixels[i] - level.pixels[i]) > 40) ++changed;
            }
            return s.CountAll(FloorStone) > 100000 && changed > 100000;
        });
        EXPECT_GT(other.CountAll(FloorStone), 100000) << "level " << key;
    }

    Chord("Control_L Alt_L w", "w Alt_L Control_L");
    const Screen win = WaitForScreen(
        "menu-win", [](const Screen& screen) { return screen.CountAll(VictoryTitle) > 20000; });
    EXPECT_GT(win.CountAll(VictoryTitle), 20000) << "no win world";

    Chord("Control_L Alt_L l", "l Alt_L Control_L");
    const Screen over = WaitForScreen("menu-game-over", [](const Screen& screen) {
        return screen.CountAll(GameOverTitle) > 20000;
    });
    ASSERT_GT(over.CountAll(GameOverTitle), 20000) << "no game-over world";
    EXPECT_TRUE(GameOverOpen(WaitForScreen("menu-game-over-open", GameOverOpen)))
        << "the game-over world did not open";

    Click(GameOverRetry.x, GameOverRetry.y);
    const Screen retried = WaitForScreen("menu-retried", ShowsLevel);
    EXPECT_TRUE(ShowsLevel(retried)) << "Retry did not lead back into a level";

    RequestClose(window);
    EXPECT_EQ(game.WaitForExit(), 0) << game.Errors();
}

// The world's text with the named entity's Position at (x, y).
std::string WithEntityAt(std::string text, const std::string& name, double x, double y) {
    const std::size_t entity = text.find("\"Entity Name\": \"" + name + "\"");
    const std::size_t position = text.find("\"type\": \"Position\"", entity);
    const std::size_t afterX = ReplaceValueAfter(text, position, "\"float\": ", std::to_string(x));
    ReplaceValueAfter(text, afterX, "\"float\": ", std::to_string(y));
    return text;
}

// The first level as drawn: its 20 units from top to bottom fill the 1080 rows of the screen,
// the origin in the middle. The middle of the player's tunic stands this far above its feet.
constexpr double PixelsPerUnit = 1080.0 / 20.0;
constexpr double TunicAboveFeet = 2.55;
// The player's collision box is its feet: 1.2 wide and 0.8 tall, its bottom at its position. The
// ledge over the start runs from x -14 to -6 with its underside at y 0.5; the dividing wall
// fills x 2 to 3, its door reaching from y -7.75 to -4.25.
constexpr double UnderTheLedge = 0.5 - 0.8;
constexpr double AgainstTheWall = 2.0 - 0.6;
constexpr double PastTheWall = 3.0 + 0.6;

// Where the player's feet stand in the level, from the figure on the screen; nothing when no
// figure shows.
std::optional<std::pair<double, double>> Feet(const Screen& screen) {
    const auto [x, y] = screen.Centre(PlayerBody);
    if (x < 0.0) return std::nullopt;
    return std::make_pair((x - 960.0) / PixelsPerUnit,
                          (540.0 - y) / PixelsPerUnit - TunicAboveFeet);
}

// The floor's green-grey, however dark the fade-in still draws it.
bool FloorHue(Rgb p) {
    return p.g > p.r && p.r > p.b && p.g - p.b >= 10 && p.g >= 30;
}

// The shipped world with its first door open from the start, and its enemies peaceful.
std::pair<std::string, std::string> PeacefulWorldFirstDoorOpen(const std::string& file) {
    std::string text = WithPeacefulEnemies(ReadText("assets/Worlds/" + file));
    ReplaceValueAfter(text, text.find("\"Enemy Kill Requirement\""), "\"int\": ", "0");
    return {file, text};
}

// A player's first steps, from the main menu with the mouse and the keyboard alone: straight up
// from the start until the ledge stops the player, right along its underside until the dividing
// wall stops it, then down along the wall into its door, which carries the player into the east
// chamber. The walk tries the level's layout, not the fight (the bot playthroughs fight): the
// knights stand still, since on a loaded machine the screenshots between steps leave a knight time
// to kill the walker, and the door, which opens once the hall's knight falls, is open from the
// start.
TEST_F(WyrmgateGLTest, WalksFromTheStartOfLevelOneThroughTheDoorIntoTheSecondRoom) {
    GameFolder folder;
    folder.ReplaceWorlds({PeacefulWorldFirstDoorOpen("MurkvaleLevelOne.world")});
    GameProcess game(folder.Path());
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(FocusGameWindow(game, window));
    ASSERT_TRUE(ShowsMainMenu(WaitForScreen("walk-main-menu", ShowsMainMenu)))
        << "the intro did not lead to the main menu";

    const auto floor = [](const Screen& screen) {
        return screen.CountWhere(FloorHue, 0, 0, screen.width, screen.height) > 200000;
    };
    ASSERT_TRUE(floor(ClickUntil(MainMenuPlay, "walk-floor", floor)))
        << "Play did not start the first level";

    Shell("xdotool keydown w");
    const auto under = [](const Screen& screen) {
        const auto feet = Feet(screen);
        return feet && feet->second > UnderTheLedge - 0.3;
    };
    const Screen ledge = WaitForScreen("walk-under-the-ledge", under);
    Shell("xdotool keyup w");
    ASSERT_TRUE(under(ledge)) << "the player did not walk up to the ledge";
    EXPECT_NEAR(Feet(ledge)->first, -13.0, 0.5) << "the player left its straight way up";
    EXPECT_NEAR(Feet(ledge)->second, UnderTheLedge, 0.3) << "the ledge did not stop the player";

    // Right along the ledge. The hall's knight stands at the ledge's end and may be in the way:
    // held up, the player slams (P) to knock it aside, as a player clears the way.
    const auto atTheWall = [](const Screen& screen) {
        const auto feet = Feet(screen);
        return feet && feet->first > AgainstTheWall - 0.3;
    };
    Shell("xdotool keydown d");
    Screen wall;
    std::optional<double> lastX;
    RepeatUntil([&] {
        wall = WaitForScreen("walk-to-the-wall", atTheWall, 2s);
        const auto feet = Feet(wall);
        if (feet && lastX && feet->first < *lastX + 0.5) Chord("p", "p");
        if (feet) lastX = feet->first;
        return atTheWall(wall);
    });
    Shell("xdotool keyup d");
    ASSERT_TRUE(atTheWall(wall)) << "the player did not walk up to the dividing wall";
    EXPECT_NEAR(Feet(wall)->first, AgainstTheWall, 0.3) << "the wall did not stop the player";

    // Down along the wall: the door carries the player through it.
    const auto through = [](const Screen& screen) {
        const auto feet = Feet(screen);
        return feet && feet->first > PastTheWall;
    };
    Shell("xdotool keydown s");
    const Screen chamber = WaitForScreen("walk-through-the-door", through);
    Shell("xdotool keyup s");
    ASSERT_TRUE(through(chamber)) << "the door did not carry the player into the chamber";
    // Still the level, not the game over: by its floor, since a player struck just then flashes
    // and shows few of its own colours.
    EXPECT_TRUE(floor(chamber));

    RequestClose(window);
    EXPECT_EQ(game.WaitForExit(), 0) << game.Errors();
}

// Each way the game cannot start ends it with exit code 1 and one line on standard error that
// says why, without a window left behind or a crash.
TEST_F(WyrmgateGLTest, StartUpFailuresExitWithOneAndSayWhy) {
    const struct {
        const char* what;
        const char* removed;
        std::vector<std::string> environment;
        const char* message;
    } cases[] = {
        {"no Shaders folder", "Shaders", {}, "the folder \"Shaders\" is missing"},
        {"no sound banks", "assets/SFX", {}, "the folder \"assets/SFX\" is missing"},
        {"no display", nullptr, {"DISPLAY=:987"}, "cannot open the game window"},
        {"OpenGL below 4.5",
         nullptr,
         {"MESA_GL_VERSION_OVERRIDE=3.3"},
         "cannot open the game window"},
    };
    for (const auto& entry : cases) {
        GameFolder folder;
        if (entry.removed) folder.Remove(entry.removed);
        GameProcess game(folder.Path(), entry.environment);
        EXPECT_EQ(game.WaitForExit(), 1) << entry.what << ": " << game.Errors();
        EXPECT_NE(game.Errors().find(entry.message), std::string::npos)
            << entry.what << ": " << game.Errors();
    }
}

// A bank that names a named pipe as a sound, and a bank that is one: opening either would wait for
// a writer for ever behind a black window. Each is refused with one line on standard error that
// names it, and the intro plays with the shipped sounds.
TEST_F(WyrmgateGLTest, NamedPipesAmongTheBanksLeaveTheIntroToPlayAndSayWhy) {
    GameFolder folder;
    const fs::path sfx = folder.OwnAssetFolder("SFX");
    WriteText((sfx / "Pipe.bank").string(), R"({"events": [
        {"id": "{00000000-0000-0000-0000-0000000000e1}", "sound": "pipe.wav"}]})");
    ASSERT_EQ(mkfifo((sfx / "pipe.wav").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((sfx / "Fifo.bank").c_str(), 0600), 0);
    GameProcess game(folder.Path());
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(FocusGameWindow(game, window));

    const Screen intro = WaitForScreen("intro-beside-pipes", [](const Screen& screen) {
        return screen.CountWhere(NorthwickHue, 860, 440, 1060, 640) > 10000;
    });
    EXPECT_GT(intro.CountWhere(NorthwickHue, 860, 440, 1060, 640), 10000)
        << "the intro did not show: " << game.Errors();
    for (const char* line :
         {"Audio: sound not loaded: assets/SFX/pipe.wav: not a regular file but a named pipe\n",
          "Audio: bank not loaded: assets/SFX/Fifo.bank: not a regular file but a named pipe\n"}) {
        EXPECT_EQ(CountOf(game.Errors(), line), 1) << game.Errors();
    }

    RequestClose(window);
    EXPECT_EQ(game.WaitForExit(), 0) << game.Errors();
}

// Where the main menu's pages put what the test looks for.
constexpr Point MainMenuOptions{960, 745};
constexpr Point MainMenuQuit{960, 886};
constexpr Point ExitQuestionNo{1111, 605};
constexpr Point MainMenuSettingsCredits{1135, 688};
constexpr Rgb LabelText{0xf3, 0xe9, 0xd2};

// "ARE YOU SURE?" across the middle of the screen.
int ExitQuestion(const Screen& screen) {
    return screen.Count(LabelText, 700, 440, 1220, 510, Exact);
}
// Button faces where the settings and controls pages show only their plate: above and below their
// back button. The main menu's "OPTIONS" and "QUIT GAME" lie there.
int FacesUnderThePage(const Screen& screen) {
    return screen.Count(ButtonFace, 800, 742, 1120, 772, Exact) +
           screen.Count(ButtonFace, 800, 880, 1120, 936, Exact);
}

// The main menu's pages as a player meets them, with the mouse alone. "NO" on the exit question
// lies over "PLAY": answering it leaves the main menu showing and starts no level. The settings
// and controls pages cover the main menu's buttons: none shows through them.
TEST_F(WyrmgateGLTest, TheMainMenusPagesCoverItAndNoOnItsExitQuestionStaysThere) {
    GameFolder folder;
    GameProcess game(folder.Path());
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(FocusGameWindow(game, window));
    const auto mainMenu = [](const Screen& screen) {
        return ShowsMainMenu(screen) && ExitQuestion(screen) < 100 && VolumeRow(screen) < 100;
    };
    ASSERT_TRUE(mainMenu(WaitForScreen("pages-main-menu", mainMenu)))
        << "the intro did not lead to the main menu";

    const Screen question =
        ClickUntil(MainMenuQuit, "pages-exit-question",
                   [](const Screen& screen) { return ExitQuestion(screen) > 1500; });
    ASSERT_GT(ExitQuestion(question), 1500) << "QUIT GAME did not ask";

    Click(ExitQuestionNo.x, ExitQuestionNo.y);
    EXPECT_TRUE(mainMenu(WaitForScreen("pages-after-no", mainMenu))) << "NO left the question up";
    // The fade-out of a pressed PLAY would end in the first level within a few seconds.
    const Screen afterNo = WaitForScreen("pages-no-level", ShowsLevel, 8s);
    EXPECT_FALSE(ShowsLevel(afterNo)) << "NO also pressed PLAY";
    EXPECT_TRUE(mainMenu(afterNo));

    const Screen settings = ClickUntil(MainMenuOptions, "pages-settings", [](const Screen& screen) {
        return VolumeRow(screen) > 3000;
    });
    ASSERT_GT(VolumeRow(settings), 3000) << "OPTIONS did not open the settings page";
    EXPECT_LT(FacesUnderThePage(settings), 100) << "main-menu buttons over the settings page";

    const Screen controls = ClickUntil(
        SettingsControls, "pages-controls",
        [](const Screen& screen) { return KeyCaps(screen) > 3000 && VolumeRow(screen) < 100; });
    ASSERT_GT(KeyCaps(controls), 3000) << "CONTROLS did not show the key caps";
    EXPECT_LT(FacesUnderThePage(controls), 100) << "main-menu buttons over the controls page";
    ASSERT_GT(VolumeRow(ClickUntil(ControlsBack, "pages-settings-back",
                                   [](const Screen& screen) {
                                       return VolumeRow(screen) > 3000 && KeyCaps(screen) < 3000;
                                   })),
              3000)
        << "BACK did not return to the settings page";

    // The credits scroll over a cover of their own: neither the main menu's title nor its
    // buttons show through; Space ends them and the settings page is back.
    const Screen credits = ClickUntil(MainMenuSettingsCredits, "pages-credits",
                                      [](const Screen& screen) { return VolumeRow(screen) < 100; });
    EXPECT_LT(VolumeRow(credits), 100) << "CREDITS did not start the credits";
    EXPECT_LT(FacesUnderThePage(credits), 100) << "main-menu buttons under the credits";
    EXPECT_LT(credits.CountAll(MainMenuTitle), 1000) << "the main menu's title under the credits";
    Chord("space", "space");
    const Screen settingsAgain = WaitForScreen(
        "pages-settings-again", [](const Screen& screen) { return VolumeRow(screen) > 3000; });
    EXPECT_GT(VolumeRow(settingsAgain), 3000) << "the credits did not end on Space";

    RequestClose(window);
    EXPECT_EQ(game.WaitForExit(), 0) << game.Errors();
}

// The level the tests below play in (tests/data/levels/DoorAndLava.world): the first level's hall
// alone, the player between a lava pool to the west, deadly at one touch, and the level's exit door
// to the east, open from the start. The door's level picks where the exit leads: 1 to level two,
// 3 to the win world.
std::string DoorAndLavaLevel(int doorLevel) {
    std::string text = ReadText("tests/data/levels/DoorAndLava.world");
    const std::string shipped = "\"int\": 1";
    const std::size_t value = text.find(shipped, text.find("\"Door Level\""));
    text.replace(value, shipped.size(), "\"int\": " + std::to_string(doorLevel));
    return text;
}

// The level's floor to the left and to the right of the middle: no fade lies over either side.
bool LevelInView(const Screen& screen) {
    return screen.Count(FloorStone, 100, 0, 700, screen.height) > 20000 &&
           screen.Count(FloorStone, 1220, 0, 1820, screen.height) > 20000;
}
// A world change's fade covers the whole screen.
bool Dark(const Screen& screen) {
    return screen.Count(Rgb{0, 0, 0}, 0, 0, screen.width, screen.height) >
           screen.width * screen.height / 100 * 97;
}
// The same, read straight from the X server in small patches across the screen: fast enough to
// catch the darkest second of a fade, which whole screenshots, taken a second apart on a loaded
// machine, can miss.
bool ScreenBlack(Display* display) {
    constexpr int Patch = 8;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const int x = 40 + column * (1920 - 80 - Patch) / 4;
            const int y = 40 + row * (1080 - 80 - Patch) / 4;
            XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, Patch, Patch,
                                      AllPlanes, ZPixmap);
            if (image == nullptr) return false;
            bool black = true;
            for (int i = 0; i < Patch * Patch && black; ++i) {
                const unsigned long pixel = XGetPixel(image, i % Patch, i / Patch);
                black =
                    (pixel & 0xff) <= 12 && (pixel >> 8 & 0xff) <= 12 && (pixel >> 16 & 0xff) <= 12;
            }
            XDestroyImage(image);
            if (!black) return false;
        }
    }
    return true;
}
bool ShowsPauseMenu(const Screen& screen) {
    return screen.Count(PageTitle, 660, 200, 1260, 880) > 1500;
}

// A door whose next level is refused, as a player meets it: the level fades back in and stays
// playable, and each entry into the door tries the file once, with one line on standard error,
// however long the player stands in it.
TEST_F(WyrmgateGLTest, ADoorIntoARefusedLevelLeavesTheLevelPlayable) {
    GameFolder folder;
    folder.ReplaceWorlds(
        {{"MurkvaleLevelOne.world", DoorAndLavaLevel(1)},
         {"MurkvaleLevelTwo.world", ReadText("tests/data/hostile/refused_at_last_entity.world")}});
    GameProcess game(folder.Path());
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(FocusGameWindow(game, window));
    Chord("Control_L Alt_L 1", "1 Alt_L Control_L");
    ASSERT_TRUE(LevelInView(WaitForScreen("refused-level", LevelInView)));
    const auto refusals = [&game] { return CountOf(game.Errors(), "Cannot load the world"); };

    for (int entry = 1; entry <= 2; ++entry) {
        SCOPED_TRACE(entry);
        const std::string stage = "refused-" + std::to_string(entry);
        Input("keydown d");
        const Screen back = WaitForScreen(stage + "-faded-in", [&](const Screen& screen) {
            return refusals() >= entry && LevelInView(screen) && screen.MeanX(PlayerBody) > 0;
        });
        EXPECT_TRUE(LevelInView(back)) << "the level did not show again";
        frames->Forget();
        AfterFrames(60);
        EXPECT_EQ(refusals(), entry) << game.Errors();
        Input("keyup d");

        // Back west, out of the door, in short steps: the level plays on. A key held until a
        // screenshot showed the player away would walk it on over the frames that take the release
        // in, which on a loaded machine carried it into the lava.
        const double atTheDoor = back.MeanX(PlayerBody);
        ASSERT_GT(atTheDoor, 0.0) << "no player";
        const auto away = [&](const Screen& screen) {
            const double x = screen.MeanX(PlayerBody);
            return x > 0.0 && x < atTheDoor - 150.0;
        };
        Screen walked;
        RepeatUntil([&] {
            Chord("a", "a");
            walked = WaitForScreen(stage + "-walked", away, 2s);
            return away(walked);
        });
        EXPECT_LT(walked.MeanX(PlayerBody), atTheDoor - 150.0) << "the player did not walk";
        EXPECT_TRUE(LevelInView(walked));
    }
    EXPECT_EQ(CountOf(game.Errors(), "MurkvaleLevelTwo.world"), 2) << game.Errors();

    RequestClose(window);
    EXPECT_EQ(game.WaitForExit(), 0) << game.Errors();
}

// Where a window lies on the screen, from xdotool's description of it.
struct Placement {
    int left = 0, top = 0, width = 0, height = 0;

    static Placement Of(const std::string& geometry) {
        Placement placement;
        std::sscanf(geometry.c_str(), " Window %*s Position: %d,%d %*[^G]Geometry: %dx%d",
                    &placement.left, &placement.top, &placement.width, &placement.height);
        return placement;
    }
    // The screen pixel of an interface point: the interface is 10 units high in the middle of
    // the window.
    Point PixelOf(double x, double y) const {
        return {left + width / 2 + static_cast<int>(x * height / 10.0),
                top + height / 2 - static_cast<int>(y * height / 10.0)};
    }
};

// The settings page's full-screen face, 2.4 by 0.7 interface units at (1.55, 0.8).
constexpr double FullScreenFaceX = 1.55;
constexpr double FullScreenFaceY = 0.8;

// Whether the face says "YES" rather than "NO", by the width of its light lettering: "YES" runs
// about a quarter of the face's width, "NO" a sixth.
bool ShowsYes(const Screen& screen, const Placement& window) {
    const Point centre = window.PixelOf(FullScreenFaceX, FullScreenFaceY);
    const int halfWidth = static_cast<int>(1.2 * window.height / 10.0);
    const int halfHeight = static_cast<int>(0.25 * window.height / 10.0);
    int first = centre.x + halfWidth;
    int last = centre.x - halfWidth;
    for (int y = centre.y - halfHeight; y < centre.y + halfHeight; ++y) {
        for (int x = centre.x - halfWidth; x < centre.x + halfWidth; ++x) {
            const Rgb p = screen.At(x, y);
            if (p.r < 200 || p.g < 200 || p.b < 200) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    return last - first > 0.42 * halfWidth;
}

// The settings page's full-screen face always tells the window's state: F switches the window to
// its 960 by 540 size and the face to "NO" at once; clicking it makes the window full screen again
// and the face "YES".
TEST_F(WyrmgateGLTest, TheFullScreenLabelFollowsTheWindowAfterF) {
    GameFolder folder;
    GameProcess game(folder.Path());
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(FocusGameWindow(game, window));
    ASSERT_TRUE(ShowsMainMenu(WaitForScreen("full-screen-main-menu", ShowsMainMenu)))
        << "the intro did not lead to the main menu";
    const Screen settings =
        ClickUntil(MainMenuOptions, "full-screen-settings",
                   [](const Screen& screen) { return VolumeRow(screen) > 3000; });
    ASSERT_GT(VolumeRow(settings), 3000) << "OPTIONS did not open the settings page";
    const std::string full = Geometry(window);
    EXPECT_TRUE(ShowsYes(settings, Placement::Of(full))) << "full screen, the face says NO";

    Chord("f", "f");
    std::string windowed;
    const Screen after = WaitForScreen("full-screen-after-f", [&](const Screen& screen) {
        windowed = Geometry(window);
        return windowed != full && !ShowsYes(screen, Placement::Of(windowed));
    });
    ASSERT_NE(windowed, full) << "F did not leave full screen";
    EXPECT_FALSE(ShowsYes(after, Placement::Of(windowed))) << "after F the face still says YES";

    const Point face = Placement::Of(windowed).PixelOf(FullScreenFaceX, FullScreenFaceY);
    Click(face.x, face.y);
    std::string again;
    const Screen back = WaitForScreen("full-screen-clicked", [&](const Screen& screen) {
        again = Geometry(window);
        return again == full && ShowsYes(screen, Placement::Of(again));
    });
    EXPECT_EQ(again, full) << "clicking the face did not make the window full screen";
    EXPECT_TRUE(ShowsYes(back, Placement::Of(full))) << "full screen again, the face says NO";

    RequestClose(window);
    EXPECT_EQ(game.WaitForExit(), 0) << game.Errors();
}

// Escape pressed once a world change has darkened the screen: the pause then would hold the fade
// over its own menu. What shows within the fade's length, on a loaded machine too, is the next
// world or the pause menu over it, never a black screen. Each case starts in the door-and-lava
// level (as level one, or as level three for the exit to the win world).
// A test that starts the game in its own folder and closes it at the end, as a window manager's
// close button does.
class GameRunGLTest : public WyrmgateGLTest {
protected:
    void TearDown() override {
        if (game == nullptr) return;
        RequestClose(window);
        EXPECT_EQ(game->WaitForExit(), 0) << game->Errors();
    }

    GameFolder folder;
    std::unique_ptr<GameProcess> game;
    unsigned long window = 0;
};

class WorldChangeEscapeGLTest : public GameRunGLTest {
protected:
    // Starts the game with the door-and-lava level in the place of level one or three, its door
    // of that level, and opens it with the debug world key.
    void StartInLevel(int level) {
        const std::string file = level == 3 ? "MurkvaleLevelThree.world" : "MurkvaleLevelOne.world";
        folder.ReplaceWorlds({{file, DoorAndLavaLevel(level)}});
        game = std::make_unique<GameProcess>(folder.Path());
        ASSERT_NO_FATAL_FAILURE(FocusGameWindow(*game, window));
        const std::string key = std::to_string(level);
        Chord("Control_L Alt_L " + key, key + " Alt_L Control_L");
        ASSERT_TRUE(LevelInView(WaitForScreen("escape-level", LevelInView)));
    }

    // Waits for the screen to go dark, presses Escape, lets go of the keys held to get there and
    // waits for what must show next.
    void EscapeInTheDark(const std::string& stage, const std::function<bool(const Screen&)>& next,
                         const std::string& heldKeys = "") {
        ASSERT_TRUE(BlackWithin(LoadedMachineDeadline)) << "no fade";
        EscapeShows(stage, next, heldKeys);
    }

    // The same after a click that darkens the screen. The click is repeated while the screen
    // stays lit: on a loaded game it can fall between two frames and go unseen.
    void ClickIntoTheDark(Point point, const std::string& stage,
                          const std::function<bool(const Screen&)>& next) {
        const bool dark = RepeatUntil([&] {
            Click(point.x, point.y);
            return BlackWithin(10s);
        });
        ASSERT_TRUE(dark) << "no fade";
        EscapeShows(stage, next);
    }

private:
    static bool BlackWithin(std::chrono::seconds limit) {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) return false;
        const bool dark = WaitFor([&] { return ScreenBlack(display); }, limit, 10ms);
        XCloseDisplay(display);
        return dark;
    }

    void EscapeShows(const std::string& stage, const std::function<bool(const Screen&)>& next,
                     const std::string& heldKeys = "") {
        Chord("Escape", "Escape");
        if (!heldKeys.empty()) Input("keyup " + heldKeys);
        const Screen shown = WaitForScreen(stage + "-shown", next);
        EXPECT_TRUE(next(shown)) << "the screen stayed black";
        EXPECT_FALSE(Dark(shown));
    }
};

bool LevelOrPauseMenu(const Screen& screen) {
    return LevelInView(screen) || ShowsPauseMenu(screen);
}

TEST_F(WorldChangeEscapeGLTest, EscapeAsTheDeadPlayersLevelFadesShowsTheGameOverWorld) {
    ASSERT_NO_FATAL_FAILURE(StartInLevel(1));
    Input("keydown a");
    EscapeInTheDark("escape-death", GameOverOpen, "a");

    // Retry leads back into the level, faded in from black.
    ClickIntoTheDark(GameOverRetry, "escape-retry", LevelOrPauseMenu);
}

// The press is the player's: made under the door's fade-out or in the dark the next level fades
// in from, it pauses that level as soon as it shows.
TEST_F(WorldChangeEscapeGLTest, EscapeAsADoorLeadsToTheNextLevelPausesThatLevel) {
    ASSERT_NO_FATAL_FAILURE(StartInLevel(1));
    Input("keydown d");
    EscapeInTheDark("escape-door", ShowsPauseMenu, "d");
}

TEST_F(WorldChangeEscapeGLTest, EscapeAsTheLastDoorLeadsToTheWinWorldShowsIt) {
    ASSERT_NO_FATAL_FAILURE(StartInLevel(3));
    Input("keydown d");
    EscapeInTheDark(
        "escape-win", [](const Screen& screen) { return screen.CountAll(VictoryTitle) > 20000; },
        "d");
}

TEST_F(WorldChangeEscapeGLTest, EscapeAsPlayLeadsFromTheMainMenuToTheLevelShowsIt) {
    folder.ReplaceWorlds({{"MurkvaleLevelOne.world", DoorAndLavaLevel(1)}});
    game = std::make_unique<GameProcess>(folder.Path());
    ASSERT_NO_FATAL_FAILURE(FocusGameWindow(*game, window));
    ASSERT_TRUE(ShowsMainMenu(WaitForScreen("escape-main-menu", ShowsMainMenu)));
    ClickIntoTheDark(MainMenuPlay, "escape-play", LevelOrPauseMenu);
}

}  // namespace

namespace {

// What a player sees as a level begins and as a door sets it down: the level faded in and the
// player's figure standing where the level or the door put it. The screenshots stay in the build
// folder as wyrmgate-arrival-*.png.
class ArrivalGLTest : public WyrmgateGLTest {
protected:
    // Waits for the faded-in level with the player's feet within a unit of the spot, or within
    // the reach given along x.
    Screen WaitForPlayerAt(const std::string& stage, double x, double y, double reachX = 1.0,
                           std::chrono::seconds limit = LoadedMachineDeadline) {
        return WaitForScreen(
            stage, [=](const Screen& screen) { return ShowsPlayerAt(screen, x, y, reachX); },
            limit);
    }
    static bool ShowsPlayerAt(const Screen& screen, double x, double y, double reachX = 1.0) {
        if (screen.width == 0) return false;
        const auto feet = Feet(screen);
        return FadedIn(screen) && screen.CountAll(PlayerBody) > 300 && feet &&
               std::abs(feet->first - x) < reachX && std::abs(feet->second - y) < 1.0;
    }
};

// Level two as shipped, but with every door open from the start, knights that stand where the
// level puts them (they notice nobody), and the player standing at the spot, in front of one of
// its doors.
std::string LevelTwoWithThePlayerAt(double x, double y) {
    std::string text = WithPeacefulEnemies(ReadText("assets/Worlds/MurkvaleLevelTwo.world"));
    ReplaceEvery(text, "\"Enemy Kill Requirement\"", "\"int\": ", "0");
    return WithEntityAt(text, "Player", x, y);
}

// Each level, opened with the debug world keys as a level change opens it, shows the player at
// its start once the fade-in has ended. The enemies are peaceful: level two's knight and obelisk
// would otherwise strike the waiting player.
TEST_F(ArrivalGLTest, EachLevelShowsThePlayerAtItsStart) {
    GameFolder folder;
    folder.ReplaceWorlds({PeacefulWorld("MurkvaleLevelOne.world"),
                          PeacefulWorld("MurkvaleLevelTwo.world"),
                          PeacefulWorld("MurkvaleLevelThree.world")});
    GameProcess game(folder.Path());
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(FocusGameWindow(game, window));
    // Where scripts/make-worlds.py starts the player in each level.
    const struct {
        const char* key;
        double x;
        double y;
    } levels[] = {{"1", -13.0, -6.0}, {"2", -15.5, -8.0}, {"3", -14.0, -2.0}};
    for (const auto& level : levels) {
        SCOPED_TRACE(level.key);
        Chord(std::string("Control_L Alt_L ") + level.key,
              std::string(level.key) + " Alt_L Control_L");
        const Screen start =
            WaitForPlayerAt(std::string("arrival-level-") + level.key, level.x, level.y);
        EXPECT_TRUE(ShowsPlayerAt(start, level.x, level.y)) << "no player at the level's start";
    }
    RequestClose(window);
    EXPECT_EQ(game.WaitForExit(), 0) << game.Errors();
}

// Level two's two doors between its rooms, each walked into from a step short of it as the level
// begins: the player shows in the next room, near the door (the door sets it down four units past
// the wall, and a step or two more may follow). The knights stand still: placed by the test, the
// player starts within their reach.
TEST_F(ArrivalGLTest, EachDoorOfLevelTwoSetsThePlayerDownInTheNextRoom) {
    const struct {
        const char* name;
        double fromX;
        double y;
        double wallEast;
    } doors[] = {{"fog", -9.2, 4.0, -7.0}, {"stone", 4.8, -4.0, 7.0}};
    for (const auto& door : doors) {
        SCOPED_TRACE(door.name);
        GameFolder folder;
        folder.ReplaceWorlds(
            {{"MurkvaleLevelTwo.world", LevelTwoWithThePlayerAt(door.fromX, door.y)}});
        GameProcess game(folder.Path());
        unsigned long window = 0;
        ASSERT_NO_FATAL_FAILURE(FocusGameWindow(game, window));
        Chord("Control_L Alt_L 2", "2 Alt_L Control_L");
        // Short steps toward the door, as many as a loaded machine needs to take one in, until the
        // player shows past it.
        const double nextRoom = door.wallEast + 3.25;
        const std::string stage = std::string("arrival-door-") + door.name;
        Screen arrived;
        RepeatUntil([&] {
            Chord("d", "d");
            arrived = WaitForPlayerAt(stage, nextRoom, door.y, 2.75, 2s);
            return ShowsPlayerAt(arrived, nextRoom, door.y, 2.75);
        });
        EXPECT_TRUE(ShowsPlayerAt(arrived, nextRoom, door.y, 2.75))
            << "the door set no player down";
        RequestClose(window);
        EXPECT_EQ(game.WaitForExit(), 0) << game.Errors();
    }
}

}  // namespace

namespace {

// Level one's knights in a real window: how one dies beside the ledge, and whom a new player meets
// in its first two fights. The screenshots stay in the build folder as wyrmgate-knight-*.png.
class KnightGLTest : public GameRunGLTest {
protected:
    // The shipped level (one or three), or the text given in its place, opened with its debug
    // world key and faded in.
    void StartLevel(int number, const std::string& text = "") {
        const std::string file =
            number == 3 ? "MurkvaleLevelThree.world" : "MurkvaleLevelOne.world";
        if (!text.empty()) folder.ReplaceWorlds({{file, text}});
        game = std::make_unique<GameProcess>(folder.Path());
        ASSERT_NO_FATAL_FAILURE(FocusGameWindow(*game, window));
        // A key chord can fall between two frames of a loaded game and go unseen: it is repeated
        // until the level shows.
        const std::string key = std::to_string(number);
        Screen level;
        RepeatUntil([&] {
            Chord("Control_L Alt_L " + key, key + " Alt_L Control_L");
            level = WaitForScreen("enemy-level-" + key, FadedIn, 30s);
            return FadedIn(level);
        });
        ASSERT_TRUE(FadedIn(level)) << "no level " << number;
    }
    // Level one with peaceful knights, the hall knight's feet at the given spot and the player
    // standing beside it. A knight's position is the middle of its body, its feet 3.1 below it.
    void StartBesideTheHallKnight(double knightX, double knightFeet) {
        std::string text = WithPeacefulEnemies(ReadText("assets/Worlds/MurkvaleLevelOne.world"));
        text = WithEntityAt(text, "Knight Hall", knightX, knightFeet + 3.1);
        text = WithEntityAt(text, "Player", knightX + 1.6, knightFeet);
        StartLevel(1, text);
    }
    // God mode on or off: while on, the player's blows kill and the knights' do nothing, and the
    // player shows in its gold tint instead of its blue tunic.
    void ToggleGodMode() { Chord("g", "g"); }
};

// The knights' steel-blue surcoat (scripts/make-skeletons.py) in the shades its atlas cell is
// drawn with, and no other colour of the level: not the player's sword or tunic, not the floor.
bool KnightSurcoat(Rgb p) {
    const int blue = p.b - p.r;
    const int green = p.g - p.r;
    return p.r >= 115 && p.r <= 175 && blue >= 18 && blue <= 36 && green >= 4 && green <= 16;
}

// Where a point of level one shows on the screen.
int Column(double x) {
    return static_cast<int>(960.0 + x * PixelsPerUnit);
}
int Row(double y) {
    return static_cast<int>(540.0 - y * PixelsPerUnit);
}

// The surcoat pixels within the reach (in level units) of the point.
int SurcoatNear(const Screen& screen, double x, double y, double reach) {
    return screen.CountWhere(KnightSurcoat, std::max(0, Column(x - reach)),
                             std::max(0, Row(y + reach)), std::min(screen.width, Column(x + reach)),
                             std::min(screen.height, Row(y - reach)));
}

// The rows, top and bottom, of the surcoat pixels between the columns; nothing when there are none.
std::optional<std::pair<int, int>> SurcoatRows(const Screen& screen, int left, int right) {
    std::optional<std::pair<int, int>> rows;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = std::max(0, left); x < std::min(screen.width, right); ++x) {
            if (!KnightSurcoat(screen.At(x, y))) continue;
            if (!rows) rows = std::make_pair(y, y);
            rows->second = y;
        }
    }
    return rows;
}

// A standing knight's surcoat shows as thousands of pixels; a knight's figure is taken to be there
// from this many on.
constexpr int KnightShows = 1500;

// A knight's pose is read only from this many surcoat pixels on: a lying knight shows about 3,100
// and a standing one 3,800, while a standing one swinging behind the player's figure can show a
// flat sliver of 300.
constexpr int KnightPoseShows = 1000;

// A knight lying between the columns: its surcoat spans wider than it stands tall. How tall alone
// does not tell: a standing knight's surcoat shows as little as 1.5 units high where the player's
// figure is drawn over part of it, and a lying one's 1.2.
bool KnightLies(const Screen& screen, int left, int right) {
    const auto rows = SurcoatRows(screen, left, right);
    if (!rows ||
        screen.CountWhere(KnightSurcoat, left, 0, right, screen.height) < KnightPoseShows) {
        return false;
    }
    int first = right;
    int last = left;
    for (int y = rows->first; y <= rows->second; ++y) {
        for (int x = std::max(0, left); x < std::min(screen.width, right); ++x) {
            if (!KnightSurcoat(screen.At(x, y))) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    return last - first > rows->second - rows->first;
}

// Tells, screen after screen, whether a knight lies at rest between the columns: lying, at the
// same rows as in the screen before. On a loaded machine one screen can catch a fall half-way, the
// surcoat already as flat as a lying one but still high, or a swing behind the player's figure.
class KnightAtRest {
public:
    KnightAtRest(int left, int right) : left(left), right(right) {}

    bool operator()(const Screen& screen) {
        const auto rows =
            KnightLies(screen, left, right) ? SurcoatRows(screen, left, right) : std::nullopt;
        atRest = rows && lastRows && std::abs(rows->first - lastRows->first) <= 2 &&
                 std::abs(rows->second - lastRows->second) <= 2;
        lastRows = rows;
        return atRest;
    }
    // The answer for the last screen.
    bool Seen() const { return atRest; }

private:
    int left;
    int right;
    std::optional<std::pair<int, int>> lastRows;
    bool atRest = false;
};

// The player's tunic under god mode's gold tint, which takes all its blue and leaves it a dark
// olive, a little greener than red.
bool GildedTunic(Rgb p) {
    return p.b <= 8 && p.g > p.r && p.g - p.r <= 8 && p.r >= 25 && p.r <= 70;
}
// The middle of the gilded tunic's pixels stands this far above the player's feet.
constexpr double GildedTunicAboveFeet = 2.03;

// Where the gilded player's feet stand in level one; nothing when no figure shows.
std::optional<std::pair<double, double>> GildedFeet(const Screen& screen) {
    double sumX = 0.0;
    double sumY = 0.0;
    int count = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (!GildedTunic(screen.At(x, y))) continue;
            sumX += x;
            sumY += y;
            ++count;
        }
    }
    if (count < 300) return std::nullopt;
    return std::make_pair((sumX / count - 960.0) / PixelsPerUnit,
                          (540.0 - sumY / count) / PixelsPerUnit - GildedTunicAboveFeet);
}

// A knight's figure beside the gilded player, within reach of a swing: its body rises above its
// feet as the player's does.
bool KnightBesideThePlayer(const Screen& screen) {
    const auto feet = GildedFeet(screen);
    return feet && SurcoatNear(screen, feet->first, feet->second + 2.5, 3.0) > KnightShows;
}

// The hall knight stands just below the ledge, its feet a unit under the ledge's underside, and
// the player slams it to death from beside it. The body falls where its shadow is: all of it
// below the ledge, about its feet - not lying on the ledge at the height of its waist.
TEST_F(KnightGLTest, AKnightKilledBesideTheLedgeLiesWhereItsShadowIs) {
    constexpr double KnightX = -10.0;
    constexpr double KnightFeet = -1.2;
    ASSERT_NO_FATAL_FAILURE(StartBesideTheHallKnight(KnightX, KnightFeet));
    ToggleGodMode();
    const int left = Column(KnightX - 5.0);
    const int right = Column(KnightX + 5.0);
    const auto lying = [&](const Screen& screen) { return KnightLies(screen, left, right); };
    const Screen standing =
        WaitForScreen("knight-standing-by-the-ledge", [&](const Screen& screen) {
            return screen.CountWhere(KnightSurcoat, left, 0, right, screen.height) > KnightShows;
        });
    ASSERT_GT(standing.CountWhere(KnightSurcoat, left, 0, right, standing.height), KnightShows)
        << "no knight by the ledge";
    ASSERT_FALSE(lying(standing));
    KnightAtRest lyingStill(left, right);
    // Facing the knight, then slams until it lies.
    Chord("a", "a");
    Screen fallen;
    RepeatUntil([&] {
        Chord("p", "p");
        // Long enough for a slain knight to fall and be seen lying before it dissolves.
        fallen = WaitForScreen("knight-dead-by-the-ledge", std::ref(lyingStill), 8s);
        return lyingStill.Seen();
    });
    ASSERT_TRUE(lyingStill.Seen()) << "the knight did not fall";
    const auto rows = SurcoatRows(fallen, left, right);
    EXPECT_GT(rows->first, Row(0.5)) << "the body lies on the ledge";
    EXPECT_NEAR(0.5 * (rows->first + rows->second), Row(KnightFeet), PixelsPerUnit)
        << "the body lies away from its shadow, at its feet";
}

// A wall as a designer builds it from the assets window: nine unit pieces set corner to corner,
// rising from the floor between a knight and a player who stands still up and to the left
// (tests/data/levels/KnightBeyondADiagonal.world). The knight starts in the nook below two pieces
// where they meet, where a step toward the player is stopped both ways; it comes round the
// diagonal's upper end to fight, its only way.
TEST_F(KnightGLTest, AKnightComesRoundADiagonalOfUnitPiecesToAStillPlayer) {
    ASSERT_NO_FATAL_FAILURE(
        StartLevel(1, ReadText("tests/data/levels/KnightBeyondADiagonal.world")));
    ToggleGodMode();
    const Screen met = WaitForScreen("knight-round-the-diagonal", KnightBesideThePlayer);
    EXPECT_TRUE(KnightBesideThePlayer(met)) << "the knight did not come round the diagonal";
}

// Level one as shipped, played from its start. The first fight is with the hall knight alone: the
// chamber's knights stand at their posts. Once it is slain, the player walks up to the ledge, along
// it to the dividing wall and down the wall into its door, which has opened, and on north in the
// chamber: the second fight is with the knight of the chamber's north side, while the one by the
// stone door still stands at its post. God mode is on throughout, so that a loaded machine's slow
// screenshots do not lose the fights: the player shows gilded.
TEST_F(KnightGLTest, LevelOnesFirstTwoFightsAreWithOneKnightEach) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    ToggleGodMode();
    // The chamber's knights, where scripts/make-worlds.py posts them.
    const std::pair<double, double> northKnight(7.0, 3.5);
    const std::pair<double, double> doorKnight(14.0, -4.5);
    const auto posted = [](const Screen& screen, std::pair<double, double> post) {
        return SurcoatNear(screen, post.first, post.second, 1.5) > KnightShows;
    };
    const auto fighting = KnightBesideThePlayer;

    const Screen first = WaitForScreen("knight-first-fight", fighting);
    ASSERT_TRUE(fighting(first)) << "the hall knight never came";
    EXPECT_TRUE(posted(first, northKnight)) << "the north knight left its post";
    EXPECT_TRUE(posted(first, doorKnight)) << "the door's knight left its post";

    // Slams, turned each way in turn, until no knight stands about the player's start.
    const auto atStart = [](const Screen& screen) {
        return SurcoatNear(screen, -13.0, -3.5, 5.0) > KnightShows;
    };
    Screen cleared = first;
    int turn = 0;
    RepeatUntil([&] {
        if (!atStart(cleared)) return true;
        Chord(turn % 4 < 2 ? "d" : "a", turn % 4 < 2 ? "d" : "a");
        Chord("p", "p");
        ++turn;
        cleared = WaitForScreen(
            "knight-first-fight-won", [&](const Screen& screen) { return !atStart(screen); }, 2s);
        return !atStart(cleared);
    });
    ASSERT_FALSE(atStart(cleared)) << "the hall knight still stands";

    // Up to the ledge, along it to the wall, and down the wall through its door.
    const auto under = [](const Screen& screen) {
        const auto feet = GildedFeet(screen);
        return feet && feet->second > UnderTheLedge - 0.3;
    };
    Shell("xdotool keydown w");
    const Screen ledge = WaitForScreen("knight-under-the-ledge", under);
    Shell("xdotool keyup w");
    ASSERT_TRUE(under(ledge)) << "the player did not walk up to the ledge";
    const auto atTheWall = [](const Screen& screen) {
        const auto feet = GildedFeet(screen);
        return feet && feet->first > AgainstTheWall - 0.3;
    };
    Shell("xdotool keydown d");
    const Screen wall = WaitForScreen("knight-at-the-wall", atTheWall);
    Shell("xdotool keyup d");
    ASSERT_TRUE(atTheWall(wall)) << "the player did not walk up to the dividing wall";
    const auto through = [](const Screen& screen) {
        const auto feet = GildedFeet(screen);
        return feet && feet->first > PastTheWall && FadedIn(screen);
    };
    Shell("xdotool keydown s");
    const Screen chamber = WaitForScreen("knight-through-the-door", through);
    Shell("xdotool keyup s");
    ASSERT_TRUE(through(chamber)) << "the door did not carry the player into the chamber";
    EXPECT_TRUE(posted(chamber, northKnight)) << "the chamber's knight left its post";
    // In short steps toward the chamber's knight, since a running player outruns a knight, until
    // it comes. Where the player stops depends on the machine's pace: a step lasts the frames that
    // see its key held, and a loaded machine's long frames may carry the player past the knight.
    Screen second = chamber;
    RepeatUntil([&] {
        if (fighting(second)) return true;
        const auto feet = GildedFeet(second);
        const char* toward = feet && feet->second > northKnight.second ? "s" : "w";
        Chord(toward, toward);
        second = WaitForScreen("knight-second-fight", fighting, 2s);
        return fighting(second);
    });
    ASSERT_TRUE(fighting(second)) << "the chamber's knight did not come";
    EXPECT_TRUE(posted(second, doorKnight)) << "the door's knight left its post";
}

}  // namespace

namespace {

// The colours of an enemy's bar and of its frame (scripts/make-enemy-archetypes.py).
bool BarFill(Rgb p) {
    return std::abs(p.r - 217) <= 12 && p.g <= 40 && p.b <= 40 && std::abs(p.g - p.b) <= 4;
}
bool BarFrame(Rgb p) {
    return std::abs(p.r - 20) <= 3 && std::abs(p.g - 15) <= 3 && std::abs(p.b - 13) <= 3;
}

// The smallest rectangle holding the pixels that match within the rectangle searched.
struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    int count = 0;

    bool Empty() const { return count == 0; }
    int Width() const { return right - left + 1; }
    bool Within(const Box& outer) const {
        return left >= outer.left && right <= outer.right && top >= outer.top &&
               bottom <= outer.bottom;
    }
};
template <class Matches>
Box BoxWhere(const Screen& screen, Matches matches, const Box& area) {
    Box box;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (!matches(screen.At(x, y))) continue;
            if (box.count++ == 0) box = {x, y, x, y, 1};
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.bottom = y;
        }
    }
    return box;
}

// An enemy's health bar in a real window, as a player fights the enemy: a knight's over its head,
// the captain's along the top of the screen. The screenshots stay in the build folder as
// wyrmgate-knight-bar-*.png and wyrmgate-captain-bar-*.png.
class EnemyBarGLTest : public KnightGLTest {
protected:
    // The frame and the fill seen within the area of the screen that holds one enemy's bar and
    // nobody else's.
    static Box FrameIn(const Screen& screen, const Box& area) {
        return BoxWhere(screen, BarFrame, area);
    }
    static Box FillIn(const Screen& screen, const Box& area) {
        return BoxWhere(screen, BarFill, area);
    }
    // The fill lies within its frame, its left end at the frame's: a fill that stuck out past the
    // frame's right end misread the enemy's health.
    static void ExpectFillInFrame(const Screen& screen, const Box& area, const char* stage) {
        const Box frame = FrameIn(screen, area);
        const Box fill = FillIn(screen, area);
        ASSERT_FALSE(frame.Empty()) << stage << ": no frame";
        ASSERT_FALSE(fill.Empty()) << stage << ": no fill";
        EXPECT_TRUE(fill.Within(frame))
            << stage << ": fill " << fill.left << ".." << fill.right << " x " << fill.top << ".."
            << fill.bottom << ", frame " << frame.left << ".." << frame.right << " x " << frame.top
            << ".." << frame.bottom;
        EXPECT_NEAR(fill.left - frame.left, 0.06 * PixelsPerUnit * 2.0, 3.0) << stage;
    }
};

// The hall knight stands beside the player, who strikes it twice with light blows, then slays it
// under god mode. After each blow the red fill lies within its frame, its left end at the frame's:
// a fill that started inside and stuck out past the frame's right end misread the knight's health.
// As the knight falls its bar and frame go at once, while the body still lies there: left for the
// dissolve, they hung over the spot, and over a player standing on it.
TEST_F(EnemyBarGLTest, TheFillStaysInItsFrameAndBothGoAsTheKnightFalls) {
    constexpr double KnightX = -10.0;
    constexpr double KnightFeet = -1.2;
    ASSERT_NO_FATAL_FAILURE(StartBesideTheHallKnight(KnightX, KnightFeet));
    // The west half of the level below the player's bar: the hall knight's bar and nobody else's.
    const Box area{0, Row(8.0), Column(0.0), Row(-9.0)};
    const auto frameOf = [&](const Screen& screen) { return FrameIn(screen, area); };
    const auto fillOf = [&](const Screen& screen) { return FillIn(screen, area); };
    // The fill short of the frame by more than the frame's margins: the knight was hurt.
    const auto hurt = [&](const Screen& screen) {
        const Box frame = frameOf(screen);
        const Box fill = fillOf(screen);
        return !frame.Empty() && !fill.Empty() && fill.Width() < frame.Width() - 20;
    };

    const Screen full = WaitForScreen("knight-bar-full", [&](const Screen& screen) {
        return SurcoatNear(screen, KnightX, KnightFeet + 3.1, 2.5) > KnightShows &&
               !fillOf(screen).Empty();
    });
    ExpectFillInFrame(full, area, "full");
    EXPECT_FALSE(hurt(full));

    Chord("a", "a");
    Screen struck = full;
    RepeatUntil([&] {
        Chord("o", "o");
        struck = WaitForScreen("knight-bar-hurt", hurt, 4s);
        return hurt(struck);
    });
    ASSERT_TRUE(hurt(struck)) << "no blow landed";
    ExpectFillInFrame(struck, area, "hurt");

    // Slain: a lying knight's surcoat spans less than a standing one's height.
    ToggleGodMode();
    KnightAtRest lyingStill(Column(KnightX - 5.0), Column(KnightX + 5.0));
    Screen fallen;
    RepeatUntil([&] {
        Chord("p", "p");
        fallen = WaitForScreen("knight-bar-fallen", std::ref(lyingStill), 6s);
        return lyingStill.Seen();
    });
    ASSERT_TRUE(lyingStill.Seen()) << "the knight did not fall";
    EXPECT_TRUE(frameOf(fallen).Empty()) << "the frame stayed over the fallen knight";
    EXPECT_TRUE(fillOf(fallen).Empty()) << "the fill stayed over the fallen knight";
}

// The hall knight comes at the player from below, as it came at the players of level one beside
// its stone door, and the player steps down to meet it and swings light blows: a blow lands, and
// the player's figure still shows over the knight's. A knight whose reach outran every swing but
// the slam went on hitting a player it covered, which no blow reached.
TEST_F(EnemyBarGLTest, AKnightComingFromBelowIsHitByALightBlowAndLeavesThePlayerInSight) {
    constexpr double PlayerX = -10.0;
    constexpr double PlayerFeet = -1.5;
    std::string text = ReadText("assets/Worlds/MurkvaleLevelOne.world");
    text = WithEntityAt(text, "Knight Hall", PlayerX - 0.6, -8.0 + 3.1);
    text = WithEntityAt(text, "Player", PlayerX, PlayerFeet);
    ASSERT_NO_FATAL_FAILURE(StartLevel(1, text));
    const Box area{0, Row(8.0), Column(0.0), Row(-9.0)};
    const auto hurt = [&](const Screen& screen) {
        const Box frame = FrameIn(screen, area);
        const Box fill = FillIn(screen, area);
        return !frame.Empty() && !fill.Empty() && fill.Width() < frame.Width() - 20;
    };
    // The knight's figure just below the player's feet.
    const auto below = [](const Screen& screen) {
        const auto feet = Feet(screen);
        return feet && SurcoatNear(screen, feet->first, feet->second - 1.5, 2.0) > KnightShows / 3;
    };
    const Screen met = WaitForScreen("knight-below-met", below);
    ASSERT_TRUE(below(met)) << "the knight did not come up to the player";

    // Facing the knight, a step down toward it and a light blow, until one lands.
    Chord("a", "a");
    Screen struck = met;
    RepeatUntil([&] {
        Chord("s", "s");
        Chord("o", "o");
        struck = WaitForScreen("knight-below-hurt", hurt, 3s);
        return hurt(struck);
    });
    ASSERT_TRUE(hurt(struck)) << "no light blow landed on the knight below";
    // The player shows over the knight beside it: its tunic, not only the knight's surcoat.
    // A player struck just then flashes red, so the next screenshots are looked at as well.
    const auto inSight = [](const Screen& screen) {
        const auto feet = Feet(screen);
        return screen.CountAll(PlayerBody) > 300 && feet &&
               SurcoatNear(screen, feet->first, feet->second + 1.0, 3.0) > KnightShows / 3;
    };
    EXPECT_TRUE(inSight(struck) || inSight(WaitForScreen("knight-below-player-seen", inSight, 30s)))
        << "the knight's figure covers the player's";
}

// The world's text with the named entity's first int of the property set to the value.
std::string WithEntityInt(std::string text, const std::string& name, const std::string& property,
                          int value) {
    const std::size_t entity = text.find("\"Entity Name\": \"" + name + "\"");
    ReplaceValueAfter(text, text.find("\"" + property + "\"", entity),
                      "\"int\": ", std::to_string(value));
    return text;
}

// The captain, its health down to two slams, stands beside the player, who slams it under god
// mode. Its bar and frame along the top of the screen go together in the frame its health runs
// out, while the level plays on: no screenshot shows the frame empty, and none after shows it at
// all. Left there, the frame stood over the captain's hall until the level changed.
TEST_F(EnemyBarGLTest, TheCaptainsBarAndFrameLeaveTheTopOfTheScreenAsItFalls) {
    constexpr double CaptainX = 9.5;
    constexpr double CaptainY = 1.0;
    // The captain's feet, the bottom of its box, stand this far below its position.
    constexpr double CaptainFeetBelow = 3.9;
    std::string text = WithPeacefulEnemies(ReadText("assets/Worlds/MurkvaleLevelThree.world"));
    text = WithEntityInt(text, "CaptainEnemy", "Health", 100);
    text = WithEntityAt(text, "CaptainEnemy", CaptainX, CaptainY);
    text = WithEntityAt(text, "Player", CaptainX + 2.8, CaptainY - CaptainFeetBelow);
    ASSERT_NO_FATAL_FAILURE(StartLevel(3, text));
    ToggleGodMode();
    // The top middle of the screen: the captain's bar (8 of the interface's 10 units high, 108
    // pixels each) and nobody else's, clear of the player's at the top left.
    const Box area{510, 0, 1410, 110};
    const Screen full = WaitForScreen(
        "captain-bar-full", [&](const Screen& screen) { return !FillIn(screen, area).Empty(); });
    ExpectFillInFrame(full, area, "full");
    EXPECT_GT(FillIn(full, area).Width(), 8 * 108 - 6) << "the captain's bar did not start full";

    bool emptyFrameShown = false;
    const auto gone = [&](const Screen& screen) {
        const bool frame = !FrameIn(screen, area).Empty();
        emptyFrameShown |= frame && FillIn(screen, area).Empty();
        return !frame && FadedIn(screen);
    };
    Chord("a", "a");
    Screen fallen = full;
    RepeatUntil([&] {
        Chord("p", "p");
        fallen = WaitForScreen("captain-bar-fallen", gone, 4s);
        return gone(fallen);
    });
    ASSERT_TRUE(gone(fallen)) << "the captain's frame stayed along the top of the screen";
    EXPECT_TRUE(FillIn(fallen, area).Empty()) << "the captain's fill stayed";
    EXPECT_FALSE(emptyFrameShown) << "the frame showed empty while the captain fell";
    const Screen later = WaitForScreen("captain-bar-later", [](const Screen&) { return true; });
    EXPECT_TRUE(FrameIn(later, area).Empty()) << "the captain's frame came back";
}

}  // namespace

namespace {

// The player's bar along the top left of the screen (scripts/make-enemy-archetypes.py).
bool PlayerBarFill(Rgb p) {
    return std::abs(p.r - 51) <= 12 && std::abs(p.g - 191) <= 12 && std::abs(p.b - 76) <= 12;
}
int PlayerBar(const Screen& screen) {
    return screen.CountWhere(PlayerBarFill, 0, 0, screen.width / 2, 120);
}
// Fire: bright, warm, with little blue - the captain's fireball, whatever its shades.
bool Fire(Rgb p) {
    return p.r > 200 && p.g > 60 && p.b < 130;
}
// The fireball's line in level three, between the player's start and the captain: from where it
// sets off (2.7 in front of the captain at x 9.5, 2.25 below its middle at y 1) to the player at
// x -14. No other fire lies there: the ember crystal stands in the bottom left corner.
int FireOnTheLine(const Screen& screen) {
    return screen.CountWhere(Fire, Column(-11.0), Row(0.6), Column(7.5), Row(-3.1));
}
// A fireball shows as over a thousand pixels; a few hundred are taken as one coming into sight.
constexpr int FireballShows = 300;

// Level three's start as a player meets it: the level shows, still, under its fade-in, then plays.
// The player, watching it, must be left a second to take it in before anything hurts, and the
// captain's first fireball must come no sooner than its "Rng Atk Freq" after the level began to
// play. The level is met twice: through its door, and through the game-over screen's retry after
// the captain's fireball has killed the player. The player stands at its start, in the fireball's
// line, and has 10 health: one fireball kills it. The screenshots stay in the build folder as
// wyrmgate-fair-*.png.
class FairOpeningGLTest : public GameRunGLTest {
protected:
    // The shipped level's captain fires every 5.2 seconds.
    static constexpr double RangedAttackSeconds = 5.2;
    // How far a screenshot can lag the frame it shows on a loaded machine: the level may already
    // play for that long when a screenshot still shows it standing still.
    static constexpr double ScreenshotLag = 0.25;

    // What the player saw of one start: the seconds from the last screenshot of the level standing
    // still to the first that showed the player's bar short, and to the first that showed the
    // captain's fireball. The level began to play after that screenshot, or at most a
    // screenshot's lag before it.
    struct Opening {
        bool stoodStill = false;
        std::optional<double> firstHurt;
        std::optional<double> firstFireball;
    };

    // Watches the start of the level from its fade-in until the player is hurt.
    Opening WatchOpening(const std::string& stage) {
        Opening opening;
        std::vector<unsigned char> lastFadedIn;
        std::chrono::steady_clock::time_point stillAt;
        int fullBar = 0;
        bool playing = false;
        WaitForScreen(stage, [&](const Screen& screen) {
            const auto now = std::chrono::steady_clock::now();
            if (!FadedIn(screen)) {
                lastFadedIn.clear();
                return false;
            }
            const bool same = screen.pixels == lastFadedIn;
            lastFadedIn = screen.pixels;
            if (!playing) {
                if (same) {
                    opening.stoodStill = true;
                    stillAt = now;
                    fullBar = PlayerBar(screen);
                }
                playing = opening.stoodStill && !same;
                if (!playing) return false;
            }
            const double since = std::chrono::duration<double>(now - stillAt).count();
            if (!opening.firstFireball && FireOnTheLine(screen) > FireballShows) {
                opening.firstFireball = since;
            }
            if (!opening.firstHurt && PlayerBar(screen) < fullBar * 9 / 10) {
                opening.firstHurt = since;
            }
            return opening.firstHurt.has_value();
        });
        return opening;
    }

    static void ExpectFair(const Opening& opening) {
        ASSERT_TRUE(opening.stoodStill) << "the level never stood still under its fade-in";
        ASSERT_TRUE(opening.firstHurt) << "nothing hurt the player";
        EXPECT_GE(*opening.firstHurt, 1.0 - ScreenshotLag) << "hurt in the level's first second";
        ASSERT_TRUE(opening.firstFireball) << "no fireball showed before the player was hurt";
        EXPECT_GE(*opening.firstFireball, RangedAttackSeconds - ScreenshotLag)
            << "the captain fired before its timer had run over the level in play";
        EXPECT_LE(*opening.firstFireball, *opening.firstHurt);
    }
};

TEST_F(FairOpeningGLTest, LevelThreeStartsFairThroughItsDoorAndAfterARetry) {
    std::string levelThree = ReadText("assets/Worlds/MurkvaleLevelThree.world");
    levelThree = WithEntityInt(levelThree, "Player", "Health", 10);
    folder.ReplaceWorlds({{"MurkvaleLevelTwo.world", DoorAndLavaLevel(2)},
                          {"MurkvaleLevelThree.world", levelThree}});
    game = std::make_unique<GameProcess>(folder.Path());
    ASSERT_NO_FATAL_FAILURE(FocusGameWindow(*game, window));
    Screen before;
    RepeatUntil([&] {
        Chord("Control_L Alt_L 2", "2 Alt_L Control_L");
        before = WaitForScreen("fair-door-level", LevelInView, 30s);
        return LevelInView(before);
    });
    ASSERT_TRUE(LevelInView(before)) << "no level with a door into level three";

    // East into the open door, until its transition darkens the level: a key held on would walk
    // the player on in level three.
    Input("keydown d");
    WaitForScreen("", [](const Screen& screen) { return !LevelInView(screen); });
    Input("keyup d");
    {
        SCOPED_TRACE("through the door");
        ExpectFair(WatchOpening("fair-door-start"));
    }

    ASSERT_TRUE(GameOverOpen(WaitForScreen("fair-game-over", GameOverOpen)))
        << "the fireball did not kill the player";
    ClickUntil(GameOverRetry, "", [](const Screen& screen) { return !GameOverOpen(screen); });
    SCOPED_TRACE("after a retry");
    ExpectFair(WatchOpening("fair-retry-start"));
}

}  // namespace
