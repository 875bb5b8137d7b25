// The game at eight frames a second, through its own frame loop, fed as its window feeds it
// between two frames: keys and clicks that came and went before the next frame, and clicks made
// with the pointer's move. Every press must count: in the menus, at the level's start in the dark,
// right after Resume and under the low-health vignette.

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <string>

#include "GameEnd.h"
#include "InterfacePixel.h"
#include "apps/game/Game.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/UITransform.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/PlayerAttack.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/DeathVignettePostProcessing.h"
#include "game/ui/MenuPages.h"
#include "game/ui/Transition.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

class SlowFrameInputGLTest : public ::testing::Test {
protected:
    static constexpr double FrameTime = 1.0 / 8.0;
    // Frames of game time a step may take, at eight a second.
    static constexpr int FramesPerSecond = 8;

    void SetUp() override {
        // Every reading of the clock moves it on by one frame time: each frame, measured from its
        // start to its end, lasts that long however fast it is drawn.
        SetTimeSource([reads = 0]() mutable { return FrameTime * reads++; });
        GraphicsTestEnvironment::GiveWayToOwnWindow();
        ASSERT_TRUE(Game::Init());
    }
    // What the next world change would undo is undone here, for the tests after: an open pause
    // menu's flags and time scale, and a fade's hold on the game time.
    void TearDown() override {
        MenuPages::ResetForWorldChange();
        Transition::ResetState();
        EndGameInProcess();
        SetTimeSource({});
    }

    static World& Current() { return *GetCurrentWorld(); }
    static void Frame() { Game::RunFrame(Current()); }
    static bool RunUntil(const std::function<bool()>& reached, int frames) {
        for (int frame = 0; frame < frames && !reached(); ++frame) Frame();
        return reached();
    }
    static bool Exists(const std::string& name) {
        return Current().GetEntityByName(name).IsValid();
    }
    static bool FadingIn() { return Exists("CrossFade"); }

    // Pressed and let go before the next frame.
    static void Tap(int key) {
        HandleKeyEvent(key, GLFW_PRESS, true);
        HandleKeyEvent(key, GLFW_RELEASE, false);
    }
    // The pointer moved onto the entity and clicked there before the next frame.
    static void ClickOn(const std::string& name) {
        const Entity entity = Current().GetEntityByName(name);
        ASSERT_TRUE(entity.IsValid()) << name;
        const glm::vec2 pixel =
            PixelOfInterfacePoint(Current().GetComponent<UITransform>(entity)->GetPosition());
        HandleMouseButtonEvent(GLFW_MOUSE_BUTTON_LEFT, true, pixel);
        HandleMouseButtonEvent(GLFW_MOUSE_BUTTON_LEFT, false, pixel);
    }

    // From the intro through the main menu's Play into level one, which starts fading in;
    // whileLeaving runs once the main menu has begun to fade out.
    void PlayIntoLevelOne(const std::function<void()>& whileLeaving = {}) {
        Tap(GLFW_KEY_SPACE);
        ASSERT_TRUE(
            RunUntil([] { return Current().GetName() == "Main Menu"; }, 10 * FramesPerSecond));
        ASSERT_TRUE(RunUntil([] { return !FadingIn(); }, 10 * FramesPerSecond));
        Frame();
        ClickOn("Play Button");
        Frame();
        EXPECT_TRUE(Transition::HidesWorld(Current())) << "the click on Play was lost";
        if (whileLeaving) whileLeaving();
        ASSERT_TRUE(
            RunUntil([] { return Current().GetName() == "Level 1"; }, 10 * FramesPerSecond));
        ASSERT_TRUE(FadingIn());
    }

    // Where the player and the enemies stand on the floor (their depth follows from it).
    static std::map<unsigned, glm::vec2> PlayerAndEnemyPlaces() {
        std::map<unsigned, glm::vec2> places;
        const auto note = [&places](Entity entity) {
            if (const auto* position = Current().GetComponent<Position>(entity))
                places[entity.GetID()] = glm::vec2(position->value);
        };
        note(Current().GetEntityByName("Player"));
        Current().GetEntityManager().GetEntityList().ForEach<EnemyBehavior>(
            [&](Entity entity, EnemyBehavior*) { note(entity); });
        return places;
    }

    static PlayerController* Player() {
        return Current().GetComponent<PlayerController>(Current().GetEntityByName("Player"));
    }
    static bool Attacking() {
        const auto* attack =
            Current().GetComponent<PlayerAttack>(Current().GetEntityByName("Player"));
        return attack != nullptr && attack->GetCurrentKind() != PlayerAttack::None;
    }
};

TEST_F(SlowFrameInputGLTest, EveryPressCountsFromThePlayClickThroughTheDarkToAfterResume) {
    ASSERT_NO_FATAL_FAILURE(PlayIntoLevelOne());

    // Nothing moves while the level is dark: not the knights, not the player.
    const std::map<unsigned, glm::vec2> atStart = PlayerAndEnemyPlaces();
    ASSERT_GT(atStart.size(), 1u);
    for (int frame = 0; frame < 2 * FramesPerSecond; ++frame) Frame();
    ASSERT_TRUE(FadingIn());
    EXPECT_EQ(PlayerAndEnemyPlaces(), atStart);

    // Escape in the dark opens the menu at once, over the level it shows.
    Tap(GLFW_KEY_ESCAPE);
    Frame();
    EXPECT_TRUE(Exists("PauseMenu"));
    EXPECT_FALSE(FadingIn());
    EXPECT_EQ(GetTimeScale(), 0.0);

    // Resume clicked with its move, and an attack tapped in the very next frame.
    Frame();
    ClickOn("ResumeButton");
    Frame();
    EXPECT_FALSE(Exists("PauseMenu"));
    EXPECT_EQ(GetTimeScale(), 1.0);
    Tap(GLFW_KEY_O);
    Frame();
    EXPECT_TRUE(Attacking()) << "the attack right after Resume was lost";
}

// An Escape pressed after Play, while the main menu fades out, is the player's in the level that
// follows: its pause menu opens as soon as the level comes, not a menu that has no pause. The
// parameter is the number of frames of the fade before the press: none when it is pressed in the
// very frame the click on Play began the fade.
class EscapeAfterPlayGLTest : public SlowFrameInputGLTest,
                              public ::testing::WithParamInterface<int> {};

TEST_P(EscapeAfterPlayGLTest, PausesTheFirstLevel) {
    const int framesBefore = GetParam();
    ASSERT_NO_FATAL_FAILURE(PlayIntoLevelOne([framesBefore] {
        for (int frame = 0; frame < framesBefore; ++frame) Frame();
        Tap(GLFW_KEY_ESCAPE);
        Frame();
    }));
    EXPECT_TRUE(RunUntil([] { return Exists("PauseMenu"); }, 2))
        << "the Escape pressed after Play was lost";
    EXPECT_EQ(GetTimeScale(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(FramesIntoTheFade, EscapeAfterPlayGLTest, ::testing::Values(0, 1));

// A level that fades in by itself ends the hold with its fade: the world runs from then on.
TEST_F(SlowFrameInputGLTest, TheLevelRunsOnceItsFadeInHasShownIt) {
    ASSERT_NO_FATAL_FAILURE(PlayIntoLevelOne());
    const double darkTime = GetTotalTime();
    for (int frame = 0; frame < 10 * FramesPerSecond && FadingIn(); ++frame) {
        EXPECT_EQ(GetTotalTime(), darkTime);
        Frame();
    }
    ASSERT_FALSE(FadingIn());
    Frame();
    EXPECT_GT(GetTotalTime(), darkTime);
}

// The low-health vignette pulses over the level: the pause key still opens and closes the menu.
TEST_F(SlowFrameInputGLTest, EscapeAnswersUnderTheLowHealthVignette) {
    ASSERT_NO_FATAL_FAILURE(PlayIntoLevelOne());
    ASSERT_TRUE(RunUntil([] { return !FadingIn(); }, 10 * FramesPerSecond));
    ASSERT_NE(Player(), nullptr);
    Player()->health = 1;
    const auto* effects =
        Current().GetComponent<PostProcessingComponent>(Current().GetEntityByName("Camera"));
    ASSERT_NE(effects, nullptr);
    const auto* vignette = effects->GetPass<DeathVignettePostProcessing>();
    ASSERT_NE(vignette, nullptr);
    ASSERT_TRUE(RunUntil([vignette] { return vignette->intensity > 0.0f; }, FramesPerSecond));

    for (int press = 0; press < 6; ++press) {
        SCOPED_TRACE(press);
        Tap(GLFW_KEY_ESCAPE);
        Frame();
        EXPECT_EQ(Exists("PauseMenu"), press % 2 == 0);
        Frame();
    }
}

}  // namespace
