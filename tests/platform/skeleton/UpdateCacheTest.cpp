#include <gtest/gtest.h>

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

}  // namespace
