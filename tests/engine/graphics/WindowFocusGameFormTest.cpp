/*
 * Checks WindowFocus against the audio master bus and the global time scale. Losing focus pauses
 * the bus and sets the scale to 0. Regaining focus resumes the bus and gives back the scale held
 * before the loss. Each test starts with audio on the null output, the master bus fetched from
 * "bus:/" and a scale of 1. Teardown regains focus before audio shuts down, so a loss left by one
 * test does not carry into the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/graphics/WindowFocus.h"
#include "platform/audio/Bus.h"
#include "platform/audio/System.h"

namespace {

class WindowFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Audio::Init(AudioStudio::OutputMode::Null));
        Audio::GetStudioSystem()->GetBus("bus:/", &master);
        ASSERT_NE(master, nullptr);
        SetTimeScale(1.0f);
    }
    void TearDown() override {
        WindowFocus::Regain();
        Audio::Shutdown();
    }

    bool MasterPaused() const {
        bool paused = false;
        master->GetPaused(&paused);
        return paused;
    }

    AudioStudio::Bus* master = nullptr;
};

TEST_F(WindowFocusTest, LossHoldsSoundAndTimeAndRegainGivesBothBack) {
    WindowFocus::Lose();
    EXPECT_TRUE(WindowFocus::IsLost());
    EXPECT_TRUE(MasterPaused());
    EXPECT_EQ(GetTimeScale(), 0.0);

    WindowFocus::Regain();
    EXPECT_FALSE(WindowFocus::IsLost());
    EXPECT_FALSE(MasterPaused());
    EXPECT_EQ(GetTimeScale(), 1.0);
}

// The pause menu stops the game with a time scale of 0; switching away and back must not run the
// game under the open menu.
TEST_F(WindowFocusTest, GamePausedByItsMenuStaysPausedAfterRegain) {
    // A scale of 0 held before the loss comes back as 0, while the bus still resumes.
    SetTimeScale(0.0f);
    WindowFocus::Lose();
    WindowFocus::Regain();
    EXPECT_EQ(GetTimeScale(), 0.0);
    EXPECT_FALSE(MasterPaused());
}

TEST_F(WindowFocusTest, RepeatedEventsKeepTheFirstLossAndIgnoreAGainWithoutLoss) {
    WindowFocus::Regain();
    EXPECT_EQ(GetTimeScale(), 1.0);
    EXPECT_FALSE(MasterPaused());

    WindowFocus::Lose();
    WindowFocus::Lose();
    WindowFocus::Regain();
    // The second Lose saw a scale already at 0. Getting 1 back shows that only the first loss's
    // scale is kept.
    EXPECT_EQ(GetTimeScale(), 1.0);
    EXPECT_FALSE(MasterPaused());
}

}  // namespace
