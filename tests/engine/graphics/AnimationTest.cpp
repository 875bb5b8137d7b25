#include <gtest/gtest.h>

#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationManager.h"

namespace {

// Gameplay code and its tests create animated entities without a window: the skeleton still loads,
// its atlas pages without textures.
TEST(Animation, BuildsItsSkeletonWithoutAGLContext) {
    Animation animation;
    ASSERT_NE(animation.GetSkeleton(), nullptr);
    animation.SetStateName("walk");
    EXPECT_FLOAT_EQ(animation.GetStateDuration(), 0.8f);
    const spine::AtlasPage& page = *AnimationManager::GetAnimation("raptor")->atlas->getPages()[0];
    EXPECT_EQ(page.getRendererObject(), nullptr);
    EXPECT_GT(page.width, 0);
}

}  // namespace
