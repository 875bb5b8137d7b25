#include <gtest/gtest.h>

#include <rttr/type>
#include <string>
#include <vector>

#include "engine/core/Registration.h"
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
    animation.SetSpeed(-2.0f);  // played backwards, a pass still takes time
    EXPECT_FLOAT_EQ(animation.GetStateDuration(), 0.4f);
    const spine::AtlasPage& page = *AnimationManager::GetAnimation("raptor")->atlas->getPages()[0];
    EXPECT_EQ(page.getRendererObject(), nullptr);
    EXPECT_GT(page.width, 0);
}

}  // namespace

namespace {

// World files and the inspector find these by name, and set properties in this order.
TEST(Animation, RegistersItsPropertiesInFileOrderAndTheSystemForTheEditor) {
    rttr::type animation = rttr::type::get_by_name("Animation");
    ASSERT_TRUE(animation.is_valid());
    std::vector<std::string> names;
    for (const rttr::property& property : animation.get_properties()) {
        names.push_back(property.get_name().to_string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Animation Name", "State Name", "Playing", "Loop",
                                               "Skin Name"}));

    rttr::variant value = animation.create();
    ASSERT_TRUE(animation.get_property("State Name").set_value(value, std::string("walk")));
    EXPECT_EQ(value.get_value<Animation>().GetStateName(), "walk");

    rttr::type system = rttr::type::get_by_name("AnimationSystem");
    ASSERT_TRUE(system.is_valid());
    EXPECT_TRUE(system.get_metadata(Metadata::RunEditor).is_valid());
}

}  // namespace
