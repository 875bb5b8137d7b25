#include <gtest/gtest.h>

#include <algorithm>

#include "FlowFixture.h"
#include "engine/graphics/UITransform.h"
#include "game/ui/ButtonsCredits.h"
#include "game/ui/CreditsMenuSystem.h"

namespace {

constexpr const char* Music = "event:/Music/Credits/Credits";

// The credits opened from the paused settings page: time scale 0, frames of real time.
class CreditsMenuSystemGLTest : public FlowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FlowFixture::SetUp());
        world.GetSystemManager().AddSystem<CreditsMenuSystem>();
        credits =
            static_cast<CreditsMenuSystem*>(world.GetSystem(rttr::type::get<CreditsMenuSystem>()));
        MenuPages::OpenPauseMenu(world);
        ASSERT_EQ(GetTimeScale(), 0.0);
    }

    float Height(const char* name) {
        return world.GetComponent<UITransform>(world.GetEntityByName(name))->GetPosition().y;
    }

    CreditsMenuSystem* credits = nullptr;
};

TEST_F(CreditsMenuSystemGLTest, ScrollOnRealTimeWhilePausedAndCloseOnceTheLastHasPassed) {
    credits->OpenCredits();
    EXPECT_EQ(LiveInstances("snapshot:/Pause_State"), 0);
    EXPECT_EQ(LiveInstances("snapshot:/Credits_State"), 1);
    EXPECT_EQ(Height("Credits11"), -115.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(Height("Credits1"), 1.6f);
    EXPECT_FLOAT_EQ(Height("Credits09"), -92.0f + 1.6f);

    // 125 units at 3.2 units a second: about 39 s.
    Frames(77, 0.5f);
    EXPECT_TRUE(CreditsMenuSystem::IsOpen());
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_FALSE(CreditsMenuSystem::IsOpen());
    EXPECT_FALSE(Exists("Credits1") || Exists("Credits11"));
    EXPECT_TRUE(Exists("SettingsMenu"));
    EXPECT_EQ(LiveInstances("snapshot:/Pause_State"), 1);
    EXPECT_EQ(LiveInstances("snapshot:/Credits_State"), 0);
    EXPECT_EQ(LiveInstances(Music), 0);
}

TEST_F(CreditsMenuSystemGLTest, SpaceClosesThemOnTheNextFrameAndReopeningNeverStacksTheMusic) {
    credits->OpenCredits();
    credits->OpenCredits();
    EXPECT_EQ(LiveInstances(Music), 1);
    HandleKeyEvent(32, KeyPress, true);
    Frame();
    HandleKeyEvent(32, KeyRelease, false);
    EXPECT_TRUE(CreditsMenuSystem::IsOpen());
    Frame();
    EXPECT_FALSE(CreditsMenuSystem::IsOpen());
    credits->OpenCredits();
    EXPECT_EQ(LiveInstances(Music), 1);
}

// From the main menu nothing is paused: closing the credits leaves no pause snapshot muffling it.
TEST_F(CreditsMenuSystemGLTest, OpenedWhereNothingIsPausedTheyLeaveNoPauseSnapshot) {
    MenuPages::LeavePause(world);
    ASSERT_EQ(LiveInstances("snapshot:/Pause_State"), 0);
    credits->OpenCredits();
    HandleKeyEvent(32, KeyPress, true);
    Frame();
    HandleKeyEvent(32, KeyRelease, false);
    Frame();
    ASSERT_FALSE(CreditsMenuSystem::IsOpen());
    EXPECT_EQ(LiveInstances("snapshot:/Pause_State"), 0);
}

TEST_F(CreditsMenuSystemGLTest, AWorldChangeEndsTheCreditsAndTheirMusic) {
    credits->OpenCredits();
    world.GetSystemManager().ExitAll();
    EXPECT_FALSE(CreditsMenuSystem::IsOpen());
    EXPECT_EQ(LiveInstances(Music), 0);
    credits->OpenCredits();
    EXPECT_TRUE(CreditsMenuSystem::IsOpen());
}

// The credits opened from the shipped main menu's settings page, drawn as the game draws them: the
// menu's title and buttons are covered, the credits' text shows over the cover.
TEST_F(CreditsMenuSystemGLTest, TheCreditsPageCoversTheMainMenu) {
    constexpr int Width = 640;
    constexpr int Height = 360;
    realLoads = true;
    World menu("Main Menu");
    ASSERT_TRUE(menu.LoadWorld("assets/Worlds/MainMenu.world"));
    menu.GetSystemManager().InitAll();
    Camera* view = menu.GetComponent<Camera>(menu.GetEntityByName("Camera"));
    ASSERT_NE(view, nullptr);
    view->renderTexture.Resize(Width, Height);
    view->renderTexture.GenerateTexture();
    MenuPages::OpenSettingsMenu(menu);
    auto* button = menu.GetComponent<Buttons::Credits>(menu.GetEntityByName("CreditsButton"));
    ASSERT_NE(button, nullptr);
    button->OnPress();
    // Frames of a set length: the credits scroll on real time, so whatever frame time an earlier
    // test left would move them.
    for (int frame = 0; frame < 3; ++frame) {
        SetFrameTime(Frame60);
        menu.Update();
    }
    ASSERT_TRUE(CreditsMenuSystem::IsOpen());
    ASSERT_NO_FATAL_FAILURE(WritePng(view->renderTexture, "CreditsOverMainMenu.png"));
    const std::vector<glm::u8vec4> drawn = ReadPixels(view->renderTexture);
    menu.GetSystemManager().ExitAll();

    // The interface view: 10 units high, centred on the origin. The editor form outlines each
    // button in white; those outlines are no part of what a player sees.
    const auto brightest = [&](float left, float right, float bottom, float top) {
        int brightest = 0;
        const auto column = [](float x) {
            return static_cast<int>(x * Height / 10.0f) + Width / 2;
        };
        const auto row = [](float y) { return static_cast<int>((y / 10.0f + 0.5f) * Height); };
        for (int y = row(bottom); y <= row(top); ++y) {
            for (int x = column(left); x <= column(right); ++x) {
                const glm::u8vec4 pixel = drawn[static_cast<std::size_t>(y * Width + x)];
                if (pixel == glm::u8vec4(255)) continue;
                brightest = std::max({brightest, int{pixel.r}, int{pixel.g}, int{pixel.b}});
            }
        }
        return brightest;
    };
    // The menu's three buttons stand at x = 0 from y = -0.6 down to -3.2, under the first card's
    // empty lower half; its title, "WYRMGATE", about 1.75 above the card's middle.
    EXPECT_LE(brightest(-1.5f, 1.5f, -3.5f, -0.3f), 8) << "the menu shows through the credits";
    EXPECT_GE(brightest(-3.0f, 3.0f, 1.5f, 2.0f), 150) << "the credits' text does not show";
}

}  // namespace
