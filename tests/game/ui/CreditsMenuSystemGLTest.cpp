#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/graphics/UITransform.h"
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

}  // namespace
