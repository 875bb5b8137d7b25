// The game played from its start to the win screen by a small bot, through the game's own frame
// loop and nothing but input: the key events and mouse clicks the window's callbacks hand to the
// input layer, and the cursor moved over the window. The bot reads positions from the world; it
// never places the player, records a kill, touches health or uses a debug key. It plays twice:
// frame-perfect, without dying, and at a person's pace - acting on what it saw a quarter of a
// second earlier and tapping a key at most eight times a second - retrying from the game-over
// screen after a death, as a person would, twice at most. Each run writes how long each kill took,
// from the bot's first hit on the enemy, any two knights that fought it at once, and at its end
// the game time and deaths of the whole game. The person also plays at eight frames a second, as on
// a slow machine: the game must be as fair when each frame moves it on by an eighth of a second.
// An imprecise person plays as well: each reaction drawn between 0.3 and 0.5 s, each tap held for
// a length of its own, and each enemy seen up to a unit off its place, the error drawn anew every
// second and a half. Whatever the hurry or the aim, level one, the first a person fights, costs it
// at most one death.

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FightLog.h"
#include "GameEnd.h"
#include "HumanPace.h"
#include "InterfacePixel.h"
#include "PlayerBot.h"
#include "ProgressWatch.h"
#include "apps/game/Game.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/graphics/UITransform.h"
#include "engine/graphics/Window.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/HeldKeys.h"

namespace {

enum class Pace { FramePerfect, Human, Imprecise };

struct Run {
    Pace pace;
    unsigned seed;
    // Frames a second: each frame moves the game time on by its inverse.
    int frameRate = 60;
};

std::string RunName(const ::testing::TestParamInfo<Run>& info) {
    const std::string rate = info.param.frameRate == 8 ? "EightFrames" : "";
    const char* pace = info.param.pace == Pace::FramePerfect ? "FramePerfect"
                       : info.param.pace == Pace::Human      ? "HumanPaced"
                                                             : "Imprecise";
    return pace + rate + "Seed" + std::to_string(info.param.seed);
}

class BotPlaythroughGLTest : public ::testing::TestWithParam<Run> {
protected:
    // Game time allowed from Play to the win screen, and without any progress.
    static constexpr double PlayLimit = 900.0;
    static constexpr double StuckLimit = 10.0;
    // Game time allowed from the player's death to the game-over screen: twice the death's pause
    // and fade.
    static constexpr double GameOverLimit = 4.0;
    // A person's pace, in seconds of game time: a reaction of a quarter of a second, at most eight
    // taps a second.
    static constexpr double ReactionTime = 0.25;
    static constexpr double TapGap = 1.0 / 8.0;
    // The imprecise person: a reaction of 0.3 to 0.5 s, taps held 40 to 100 ms (released before
    // the next tap may come), an enemy seen up to a unit off its place, misjudged anew this often.
    static constexpr double ImpreciseReaction = 0.3;
    static constexpr double ImpreciseReactionSpread = 0.2;
    static constexpr double ShortestTap = 0.04;
    static constexpr double LongestTap = 0.1;
    static constexpr float AimError = 1.0f;
    static constexpr double MisjudgementTime = 1.5;
    // Deaths a person at that pace may meet on the way to the win screen, and in level one.
    static constexpr int HumanDeathLimit = 2;
    static constexpr int ImpreciseDeathLimit = 4;
    static constexpr int LevelOneDeathLimit = 1;
    // The longest a person's fight with a knight (the median of them) and with the captain may
    // last, in seconds of game time.
    static constexpr double KnightKillLimit = 8.0;
    static constexpr double CaptainKillLimit = 60.0;

    void SetUp() override {
        // Every reading of the clock moves it on by one frame time, so each frame - measured from
        // its start to its end - lasts exactly that long, however slowly it is drawn.
        SetTimeSource([frameTime = 1.0 / GetParam().frameRate, reads = 0]() mutable {
            return frameTime * reads++;
        });
        // The game's window is shown: GLFW moves the pointer only into a window with the focus.
        GraphicsTestEnvironment::Stop();
        ASSERT_TRUE(Game::Init());
        TakeWindowFromTheSharedServer();
        // The game seeds the random numbers from the clock; a fixed seed makes each run the same.
        std::srand(GetParam().seed);
    }
    void TearDown() override {
        ReleaseAll();
        EndGameInProcess();
        SetTimeSource({});
    }

    static World& Current() { return *GetCurrentWorld(); }

    // The bot is the only player. Other tests' programs run on the same X server, and whatever
    // window lies under the pointer takes the keys xdotool types for them and the focus they are
    // given: a real-window test's walk reached this game's player, and a focus taken away would
    // pause the game, on whichever frames the machine's load let them land. The bot's keys and
    // clicks go to the input layer's handlers as the window's would.
    static void TakeWindowFromTheSharedServer() {
        glfwSetKeyCallback(mainWindow, nullptr);
        glfwSetMouseButtonCallback(mainWindow, nullptr);
        glfwSetWindowFocusCallback(mainWindow, nullptr);
    }

    // A tapped key goes up at the end of the first frame that reaches its release time.
    void Frame() {
        Game::RunFrame(Current());
        for (auto key = tapped.begin(); key != tapped.end();) {
            if (GetTotalTime() < key->second) {
                ++key;
                continue;
            }
            HandleKeyEvent(key->first, GLFW_RELEASE, false);
            key = tapped.erase(key);
        }
    }

    // Runs frames for the given game time.
    void RunFor(double seconds) {
        const double end = GetTotalTime() + seconds;
        while (GetTotalTime() < end) Frame();
    }

    void Tap(int key, double holdSeconds = 0.0) {
        HandleKeyEvent(key, GLFW_PRESS, true);
        tapped[key] = GetTotalTime() + holdSeconds;
    }

    void ReleaseAll() {
        held.Hold({});
        for (const auto& [key, release] : tapped) HandleKeyEvent(key, GLFW_RELEASE, false);
        tapped.clear();
    }

    HumanPace PaceOfRun() const {
        switch (GetParam().pace) {
            case Pace::FramePerfect:
                return HumanPace(0.0, 0.0);
            case Pace::Human:
                return HumanPace(ReactionTime, TapGap);
            case Pace::Imprecise:
                break;
        }
        return HumanPace(ImpreciseReaction, TapGap, ImpreciseReactionSpread, GetParam().seed);
    }

    // How long the person holds a tapped key: a frame, or for the imprecise one a length of its
    // own.
    double TapLength() {
        if (GetParam().pace != Pace::Imprecise) return 0.0;
        return std::uniform_real_distribution<double>(ShortestTap, LongestTap)(imprecision);
    }

    // The imprecise person's next misjudgement of where the enemies stand, within a unit.
    glm::vec2 AimOff() {
        if (GetParam().pace != Pace::Imprecise) return glm::vec2(0.0f);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        glm::vec2 error;
        do {
            error = {unit(imprecision), unit(imprecision)};
        } while (glm::length(error) > 1.0f);
        return AimError * error;
    }

    // Runs frames until the current world has the name, at most the given game time.
    bool RunUntilWorld(const std::string& name, double seconds) {
        const double end = GetTotalTime() + seconds;
        while (Current().GetName() != name && GetTotalTime() < end) Frame();
        return Current().GetName() == name;
    }

    // The cursor moved over the button, then a click there: down for a frame, then up. The
    // click carries its place, as the window's callback gives it: another test may move the
    // shared server's pointer meanwhile.
    void Click(const std::string& button) {
        const Entity entity = Current().GetEntityByName(button);
        ASSERT_TRUE(entity.IsValid()) << button;
        const glm::vec2 pixel =
            PixelOfInterfacePoint(Current().GetComponent<UITransform>(entity)->GetPosition());
        glfwSetCursorPos(mainWindow, pixel.x, pixel.y);
        Frame();
        Frame();
        HandleMouseButtonEvent(GLFW_MOUSE_BUTTON_LEFT, true, pixel);
        Frame();
        HandleMouseButtonEvent(GLFW_MOUSE_BUTTON_LEFT, false, pixel);
        Frame();
    }

    static bool ExitDoorPassing(World& world) {
        bool passing = false;
        world.GetEntityManager().GetEntityList().ForEach<DoorBehavior>(
            [&](Entity, DoorBehavior* door) {
                passing = passing || (door->levelChange && door->IsPassing());
            });
        return passing;
    }

    static bool CaptainDying(World& world) {
        bool dying = false;
        world.GetEntityManager().GetEntityList().ForEach<CaptainBehavior>(
            [&](Entity, CaptainBehavior* captain) {
                dying = dying || captain->GetState() == CaptainBehavior::Death;
            });
        return dying;
    }

    static bool PlayerDead(World& world) {
        const Entity player = world.GetEntityByName("Player");
        const auto* controller = world.GetComponent<PlayerController>(player);
        return controller != nullptr && controller->health <= 0;
    }

    // From the game-over screen back into the level died in, by its retry button, once the screen
    // has faded in and its buttons answer.
    void Retry(const std::string& level) {
        ReleaseAll();
        RunFor(2.0);
        Click("Retry Button");
        ASSERT_TRUE(RunUntilWorld(level, 10.0)) << Current().GetName();
    }

    std::string Where(const PlayerBot& bot) {
        std::ostringstream text;
        text << Current().GetName() << " at " << GetTotalTime() << " s, " << bot.Goal();
        const Entity player = Current().GetEntityByName("Player");
        if (const auto* position = Current().GetComponent<Position>(player)) {
            text << ", player at " << position->value.x << ", " << position->value.y;
        }
        if (const auto* controller = Current().GetComponent<PlayerController>(player)) {
            text << ", health " << controller->health;
        }
        return text.str();
    }

    // Keys go down and up as the bot asks; a key it keeps naming stays down. A tapped key is
    // released at its game time.
    HeldKeys held;
    std::map<int, double> tapped;
    std::mt19937 imprecision{GetParam().seed};
};

TEST_P(BotPlaythroughGLTest, FromTheMainMenuToTheWinScreenByInputOnly) {
    const bool human = GetParam().pace != Pace::FramePerfect;
    const int deathLimit =
        GetParam().pace == Pace::Imprecise ? ImpreciseDeathLimit : HumanDeathLimit;
    // A smaller window draws faster: the full-screen key.
    Tap(GLFW_KEY_F);
    Frame();
    Tap(GLFW_KEY_SPACE);
    ASSERT_TRUE(RunUntilWorld("Main Menu", 10.0));
    RunFor(0.5);
    Click("Play Button");
    ASSERT_TRUE(RunUntilWorld("Level 1", 10.0)) << Current().GetName();
    const double start = GetTotalTime();

    auto bot = std::make_unique<PlayerBot>(Current());
    HumanPace pace = PaceOfRun();
    double misjudged = start;
    bot->MisjudgeBy(AimOff());
    std::vector<std::string> levels{"Level 1"};
    std::vector<bool> leftByExitDoor;
    std::map<std::string, int> deaths;
    int deathCount = 0;
    FightLog fights;
    bool captainDied = false;
    ProgressWatch watch(StuckLimit, GameOverLimit);
    watch.Restart(start);
    while (Current().GetName() != "Win" && GetTotalTime() - start < PlayLimit) {
        const std::string level = Current().GetName();
        if (GetTotalTime() - misjudged >= MisjudgementTime) {
            misjudged = GetTotalTime();
            bot->MisjudgeBy(AimOff());
        }
        const bool exitDoorPassing = ExitDoorPassing(Current());
        const PlayerBot::Keys keys = pace.Pass(bot->Decide(held.Get()), GetTotalTime());
        held.Hold(keys.held);
        for (int key : keys.tapped) Tap(key, TapLength());
        Frame();
        fights.Watch(Current(), GetTotalTime(), std::cout);
        captainDied = captainDied || CaptainDying(Current());
        if (Current().GetName() == "Game Over") {
            ASSERT_TRUE(human) << "the frame-perfect bot died: " << Where(*bot);
            ++deaths[level];
            ASSERT_LE(++deathCount, deathLimit) << "died again: " << Where(*bot);
            ASSERT_LE(deaths["Level 1"], LevelOneDeathLimit) << "died again in level one";
            ASSERT_NO_FATAL_FAILURE(Retry(level));
            fights.ForgetFights();
            bot = std::make_unique<PlayerBot>(Current());
            bot->MisjudgeBy(AimOff());
            pace = PaceOfRun();
            watch.Restart(GetTotalTime());
            continue;
        }
        if (Current().GetName() != level) {
            std::cout << level << " left after " << GetTotalTime() - start << " s of game time\n";
            levels.push_back(Current().GetName());
            leftByExitDoor.push_back(exitDoorPassing);
            fights.ForgetFights();
            watch.Restart(GetTotalTime());
        }
        const std::string wrong =
            watch.Note(GetTotalTime(), bot->Progressed(), PlayerDead(Current()));
        ASSERT_TRUE(wrong.empty()) << wrong << ": " << Where(*bot);
    }
    ReleaseAll();
    const double played = GetTotalTime() - start;
    for (const char* level : {"Level 1", "Level 2", "Level 3"}) {
        std::cout << "Deaths in " << level << ": " << deaths[level] << "\n";
    }
    std::cout << "game time " << played << " s, deaths " << deathCount << "\n";
    std::cout << "level one deaths " << deaths["Level 1"] << "\n";
    const FightLog::Times& times = fights.GetTimes();
    EXPECT_EQ(levels, (std::vector<std::string>{"Level 1", "Level 2", "Level 3", "Win"}))
        << Where(*bot);
    EXPECT_EQ(leftByExitDoor, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(captainDied);
    EXPECT_LT(played, PlayLimit);
    // The levels set their knights apart: a player fights them one at a time.
    EXPECT_EQ(fights.GetPairsMetAtOnce(), 0);
    if (human) {
        EXPECT_LE(FightLog::Median(times.knights), KnightKillLimit);
        // A death after the captain's falls in level three meets it again.
        EXPECT_FALSE(times.captains.empty());
        for (const double seconds : times.captains) EXPECT_LE(seconds, CaptainKillLimit);
    }
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, BotPlaythroughGLTest,
                         ::testing::Values(Run{Pace::FramePerfect, 1}, Run{Pace::FramePerfect, 2},
                                           Run{Pace::FramePerfect, 3}, Run{Pace::Human, 1},
                                           Run{Pace::Human, 2}, Run{Pace::Human, 3},
                                           Run{Pace::Human, 1, 8}, Run{Pace::Human, 2, 8},
                                           Run{Pace::Human, 3, 8}, Run{Pace::Imprecise, 1},
                                           Run{Pace::Imprecise, 2}, Run{Pace::Imprecise, 3},
                                           Run{Pace::Imprecise, 1, 8}),
                         RunName);

}  // namespace
