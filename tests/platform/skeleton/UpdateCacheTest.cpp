#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/skeleton/UpdateCache.h"
#include "tests/platform/skeleton/ConstraintFixture.h"

namespace {

// The transform constraint moves the IK target: in the file's order the arm aims at where the
// target is carried to, and the arm's child follows the aimed arm. With the orders swapped the arm
// aims at where the target was.
TEST(UpdateCache, ConstraintsRunInTheirOrderAfterTheBonesTheyRead) {
    ConstraintScene scene("constraint_order.json");
    scene.ExpectBone("goal", 0, 10, 0, 0, 10);
    scene.ExpectBone("arm", 0, 0, 90, 0, 10);
    scene.ExpectBone("hand", 0, 10, 90, 0, 14);

    scene.data->transformConstraints[0]->order = 1;
    scene.data->ikConstraints[0]->order = 0;
    spine::Skeleton swapped(scene.data.get());
    swapped.updateWorldTransform();
    const spine::Bone& arm = swapped.getBones()[scene.data->findBone("arm")->index];
    EXPECT_NEAR(arm.getWorldRotationX(), 0, 1e-4f);
    const spine::Bone& goal = swapped.getBones()[scene.data->findBone("goal")->index];
    EXPECT_NEAR(goal.getWorldY(), 10, 1e-4f);
}

TEST(UpdateCache, EveryBoneAndConstraintUpdatesOnce) {
    ConstraintScene scene("constraint_order.json");
    const auto& order = scene.skeleton->getUpdateCache().getOrder();
    EXPECT_EQ(order.size(), scene.data->bones.size() + 2);
    for (const spine::Bone& bone : scene.skeleton->getBones()) {
        EXPECT_EQ(std::count(order.begin(), order.end(), &bone), 1) << bone.getData().name;
    }
}

// A file may chain its bones deeper than the stack reaches: ordering them, and ordering them again
// below a constraint, must not recurse through the chain. The constraint reads the deepest bone
// (so the whole chain is ordered) and then poses the second, so all below it are ordered again.
TEST(UpdateCache, AChainDeeperThanTheStackIsOrdered) {
    constexpr int kDepth = 300000;
    spine::SkeletonData data;
    for (int i = 0; i < kDepth; ++i) {
        auto bone = std::make_unique<spine::BoneData>();
        bone->index = i;
        bone->name = "b" + std::to_string(i);
        bone->parent = i > 0 ? data.bones.back().get() : nullptr;
        bone->x = 1;
        data.bones.push_back(std::move(bone));
    }
    auto ik = std::make_unique<spine::IkConstraintData>();
    ik->name = "reach";
    ik->bones.push_back(data.bones[1].get());
    ik->target = data.bones.back().get();
    data.ikConstraints.push_back(std::move(ik));

    spine::Skeleton skeleton(&data);
    // Every bone, the constraint, and every bone below the posed one once more.
    EXPECT_EQ(skeleton.getUpdateCache().getOrder().size(), 2 * static_cast<size_t>(kDepth) - 1);
    skeleton.updateWorldTransform();
    EXPECT_FLOAT_EQ(skeleton.getBones().back().getWorldX(), kDepth);
}

}  // namespace
