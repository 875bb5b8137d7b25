/*
 * Checks that the fade-in reached through the world hooks puts a Transition component on a new
 * entity named "CrossFade", owned by that entity.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/ui/Transition.h"

namespace {

TEST(TransitionTest, FadeInAfterAWorldChangeCreatesTheCrossFadeEntity) {
    // The test goes through the world hooks rather than calling Transition directly, so it fails
    // if nothing has filled the startFadeIn hook.
    ASSERT_TRUE(GetWorldHooks().startFadeIn);
    World world("Level 1");
    GetWorldHooks().startFadeIn(world);

    const Entity fade = world.GetEntityByName("CrossFade");
    ASSERT_TRUE(fade.IsValid());
    Transition* transition = world.GetComponent<Transition>(fade);
    ASSERT_NE(transition, nullptr);
    // The component must report the entity it sits on as its owner.
    EXPECT_EQ(transition->GetOwner(), fade);
}

}  // namespace
