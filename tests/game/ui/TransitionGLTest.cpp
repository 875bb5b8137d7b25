#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/graphics/Animation.h"
#include "game/ui/Transition.h"

namespace {

// The "Darkness" animation lasts 1 s: the fade-out takes 2 s at speed 0.5, the fade-in 1 s of
// setup pose and then 1 / 0.37 s at speed 0.37. Frames of 0.1 s.
constexpr float Tenth = 0.1f;

class TransitionGLTest : public FlowFixture {};

TEST_F(TransitionGLTest, TheWorldChangesAtTheEndOfTheFrameTheFadeOutEndsIn) {
    realLoads = true;
    Transition::StartFadeOut(world, "assets/Worlds/Win.world");
    Frames(19, Tenth);
    EXPECT_EQ(world.GetName(), "Flow");
    Frame(Tenth);
    EXPECT_EQ(world.GetName(), "Win");
    EXPECT_TRUE(Exists("CrossFade"));
}

TEST_F(TransitionGLTest, APausedFadeOutNeverEndsAndAnEmptyPathChangesNothing) {
    Transition::StartFadeOut(world, "assets/Worlds/Win.world");
    SetTimeScale(0.0f);
    Frames(50, Tenth);
    EXPECT_TRUE(loadedWorlds.empty());
    SetTimeScale(1.0f);
    Frames(21, Tenth);
    EXPECT_EQ(loadedWorlds.size(), 1u);

    Transition::StartFadeOut(world, "");
    Frames(30, Tenth);
    EXPECT_EQ(loadedWorlds.size(), 1u);
}

TEST_F(TransitionGLTest, TheFadeInHoldsItsPoseForASecondThenPlaysAndGoes) {
    Transition::StartFadeIn(world);
    const Entity fade = world.GetEntityByName("CrossFade");
    ASSERT_TRUE(fade.IsValid());
    Animation* animation = world.GetComponent<Animation>(fade);
    ASSERT_NE(animation, nullptr);
    Frames(9, Tenth);
    EXPECT_FALSE(animation->IsPlaying());
    Frames(2, Tenth);
    EXPECT_TRUE(animation->IsPlaying());
    Frames(25, Tenth);
    EXPECT_TRUE(Exists("CrossFade"));
    Frames(3, Tenth);
    EXPECT_FALSE(Exists("CrossFade"));
}

}  // namespace
