// The skeletons shipped in assets/Animation carry the animations and skins the game plays by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

constexpr float kSkeletonScale = 0.0009f;

struct Shipped {
    Shipped(const std::string& name, float scale)
        : atlas("assets/Animation/" + name + "/" + name + ".atlas", nullptr), json(&atlas) {
        json.setScale(scale);
        data.reset(json.readSkeletonDataFile("assets/Animation/" + name + "/" + name + ".json"));
    }
    spine::Atlas atlas;
    spine::SkeletonJson json;
    std::unique_ptr<spine::SkeletonData> data;
};

TEST(ShippedSkeletons, HaveTheAnimationsAndSkinsTheGamePlays) {
    struct Case {
        const char* name;
        std::vector<const char*> animations;
        const char* skin;
    } cases[] = {
        {"raptor", {"walk"}, nullptr},
        {"Darkness", {"animation"}, nullptr},
        {"Player",
         {"idle", "Run", "Dash", "hurt", "Death", "attack1", "attack2", "attack3", "Stamp"},
         nullptr},
        {"MeleeEnemy", {"idle", "run", "attack", "hurt", "hurt 2", "die"}, "Knight"},
        {"CaptainEnemy", {"idle", "run", "attack", "hurt", "hurt 2", "die"}, "Captain"},
        {"Obelisk", {"idle", "Attack"}, nullptr},
    };
    for (const Case& test : cases) {
        Shipped shipped(test.name, kSkeletonScale);
        ASSERT_TRUE(shipped.data) << test.name << ": " << shipped.json.getError();
        ASSERT_FALSE(shipped.atlas.getPages().empty()) << test.name;
        for (const char* animation : test.animations) {
            spine::Animation* found = shipped.data->findAnimation(animation);
            ASSERT_NE(found, nullptr) << test.name << " " << animation;
            EXPECT_GT(found->getDuration(), 0) << test.name << " " << animation;
        }
        if (test.skin) {
            EXPECT_NE(shipped.data->findSkin(test.skin), nullptr) << test.name;
        }
    }
    EXPECT_EQ(Shipped("Obelisk", 1).atlas.getPages()[0]->name, "Obelisk.png");
}

// The sweep's sheet at scale 22 in interface units, as (left, right, bottom, top).
std::vector<float> SheetAt(spine::Skeleton& skeleton, spine::AnimationState& state, float time) {
    state.update(time);
    state.apply(skeleton);
    skeleton.updateWorldTransform();
    spine::Slot& slot = skeleton.getSlots()[0];
    float corners[8];
    static_cast<spine::RegionAttachment*>(slot.getAttachment())
        ->computeWorldVertices(slot.getBone(), corners, 0, 2);
    return {corners[0], corners[4], corners[1], corners[3]};
}

TEST(ShippedSkeletons, DarknessCoversTheViewThenSlides54Point6Left) {
    Shipped darkness("Darkness", kSkeletonScale * 22);
    ASSERT_TRUE(darkness.data);
    spine::AnimationStateData stateData(darkness.data.get());
    spine::AnimationState state(&stateData);
    spine::Skeleton skeleton(darkness.data.get());
    ASSERT_NE(state.setAnimation(0, "animation", false), nullptr);

    const float halfWidth = 10.0f * 16 / 9 / 2, halfHeight = 5;
    std::vector<float> start = SheetAt(skeleton, state, 0);
    EXPECT_LT(start[0], -halfWidth);
    EXPECT_GT(start[1], halfWidth);
    EXPECT_LT(start[2], -halfHeight);
    EXPECT_GT(start[3], halfHeight);

    std::vector<float> end = SheetAt(skeleton, state, 10);
    EXPECT_NEAR(start[0] - end[0], 54.6f, 1e-3f);
    EXPECT_LT(end[1], -halfWidth);  // wholly left of the view
    // Placed at x = 54.6 it ends where the first one started.
    EXPECT_LT(end[0] + 54.6f, -halfWidth);
    EXPECT_GT(end[1] + 54.6f, halfWidth);
}

// Where the skeleton's drawn parts reach up and down, in skeleton units, after time seconds more
// of its animation.
std::pair<float, float> LowestAndHighestAfter(spine::Skeleton& skeleton,
                                              spine::AnimationState& state, float time) {
    state.update(time);
    state.apply(skeleton);
    skeleton.updateWorldTransform();
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::lowest();
    for (spine::Slot& slot : skeleton.getSlots()) {
        const auto* region = dynamic_cast<spine::RegionAttachment*>(slot.getAttachment());
        if (region == nullptr) continue;
        float corners[8];
        region->computeWorldVertices(slot.getBone(), corners, 0, 2);
        for (int corner = 0; corner < 4; ++corner) {
            lowest = std::min(lowest, corners[corner * 2 + 1]);
            highest = std::max(highest, corners[corner * 2 + 1]);
        }
    }
    return {lowest, highest};
}

// A dying enemy falls over where it stood: its soles - and its shadow, which follows them - stay
// on the ground all the way down, and it ends lying on that ground, not at the height of its
// waist above a shadow left behind.
TEST(ShippedSkeletons, AFallenEnemyLiesOnTheGroundItStoodOn) {
    // The enemies' soles, in skeleton units below the root (scripts/make-skeletons.py).
    constexpr float kSoles = -667.0f;
    // A lying body is about as thick as its torso is wide, and lies along the line of its soles.
    constexpr float kLyingThickness = 300.0f;
    for (const char* name : {"MeleeEnemy", "CaptainEnemy"}) {
        SCOPED_TRACE(name);
        Shipped enemy(name, 1.0f);
        ASSERT_TRUE(enemy.data) << enemy.json.getError();
        spine::AnimationStateData stateData(enemy.data.get());
        spine::AnimationState state(&stateData);
        spine::Skeleton skeleton(enemy.data.get());
        ASSERT_NE(state.setAnimation(0, "die", false), nullptr);
        std::pair<float, float> reach = LowestAndHighestAfter(skeleton, state, 0.0f);
        EXPECT_NEAR(reach.first, kSoles, 5.0f) << "standing";
        for (int step = 1; step <= 12; ++step) {
            reach = LowestAndHighestAfter(skeleton, state, 0.1f);
            EXPECT_GT(reach.first, kSoles - kLyingThickness) << "sunk at " << 0.1f * step;
        }
        EXPECT_LT(reach.second, kSoles + kLyingThickness) << "lying above the ground";
    }
}

}  // namespace
