#include <gtest/gtest.h>

#include <cmath>

#include "platform/skeleton/IkConstraint.h"
#include "tests/platform/skeleton/ConstraintFixture.h"

namespace {

struct BonePose {
    const char* bone;
    float x, y, rotation, tipX, tipY;
};

void ExpectPoses(ConstraintScene& scene, std::initializer_list<BonePose> poses) {
    for (const BonePose& pose : poses) {
        scene.ExpectBone(pose.bone, pose.x, pose.y, pose.rotation, pose.tipX, pose.tipY);
    }
}

TEST(IkConstraint, OneBoneAimsStretchesCompressesAndMixes) {
    ConstraintScene scene("ik_one_bone.json");
    const float half = 10 * std::sqrt(0.5f);
    ExpectPoses(scene, {
                           {"reach", 0, 0, 90, 0, 10},
                           {"stretch", 20, 0, 90, 20, 10},  // length 5 stretched to 10
                           {"half", 40, 0, 45, 40 + half, half},
                           {"squash", 60, 0, 90, 60, 5},  // length 10 compressed to 5
                       });
    // Only the uniform constraint scales across the bone too.
    const spine::Bone& stretched = scene.BoneNamed("stretch");
    EXPECT_NEAR(std::hypot(stretched.getB(), stretched.getD()), 1, 1e-4f);
    const spine::Bone& squashed = scene.BoneNamed("squash");
    EXPECT_NEAR(std::hypot(squashed.getB(), squashed.getD()), 0.5f, 1e-4f);
}

TEST(IkConstraint, TwoBonesReachTheTargetBendingEitherWay) {
    ConstraintScene scene("ik_two_bones.json");
    // Softness 4 eases a target at full reach (20) to 19: the chain bends by acos(0.805) and its
    // first bone turns back by half of that, as the triangle of sides 10, 10 and 19 has it.
    const float bend = std::acos(0.805f) * 180 / 3.14159265f;
    const float back = bend / 2;
    const float kneeX = 60 + 10 * std::cos(back * 3.14159265f / 180);
    const float kneeY = -10 * std::sin(back * 3.14159265f / 180);
    ExpectPoses(scene, {
                           {"thigh", 0, 0, 0, 10, 0},
                           {"shin", 10, 0, 90, 10, 10},
                           {"thigh2", 30, 0, 90, 30, 10},
                           {"shin2", 30, 10, 0, 40, 10},
                           {"thigh3", 60, 0, -back, kneeX, kneeY},
                           {"shin3", kneeX, kneeY, back, 79, 0},
                           {"thigh4", 100, 0, 0, 115, 0},  // stretched by 1.5 to reach 30
                           {"shin4", 115, 0, 0, 130, 0},
                       });
}

// Turning and scaling the root carries chains and targets together: the solutions turn and scale
// with them.
TEST(IkConstraint, ChainsUnderATurnedAndScaledRootReachTheSameTargets) {
    ConstraintScene one("ik_one_bone.json");
    ConstraintScene two("ik_two_bones.json");
    for (ConstraintScene* scene : {&one, &two}) {
        spine::Bone& root = scene->BoneNamed("root");
        root.rotation = 90;
        root.scaleX = root.scaleY = 2;
        scene->skeleton->updateWorldTransform();
    }
    ExpectPoses(one, {{"reach", 0, 0, 180, -20, 0}, {"stretch", 0, 40, 180, -20, 40}});
    ExpectPoses(two, {{"thigh", 0, 0, 90, 0, 20}, {"shin", 0, 20, 180, -20, 20}});
}

TEST(IkConstraint, KeysChangeTheBendAndTheMix) {
    ConstraintScene flipped("ik_two_bones.json");
    flipped.PoseAt("flip", 0);
    ExpectPoses(flipped, {{"thigh", 0, 0, 90, 0, 10}, {"shin", 0, 10, 0, 10, 10}});

    ConstraintScene relaxing("ik_two_bones.json");
    relaxing.PoseAt("relax", 0.5f);
    const float half = 10 * std::sqrt(0.5f);
    ExpectPoses(relaxing, {{"shin", 10, 0, 45, 10 + half, half}});
    relaxing.PoseAt("relax", 1);
    ExpectPoses(relaxing, {{"shin", 10, 0, 0, 20, 0}});
}

// A constraint poses its chain's child from the child's own pose each pass; one that started from
// the previous pass's result would creep further on every frame at a partial mix.
TEST(IkConstraint, PosingAgainGivesTheSamePose) {
    ConstraintScene scene("ik_two_bones.json");
    scene.skeleton->getIkConstraints()[0].mix = 0.5f;
    scene.skeleton->updateWorldTransform();
    const spine::Bone& shin = scene.BoneNamed("shin");
    const float rotation = shin.getWorldRotationX();
    for (int pass = 0; pass < 3; ++pass) scene.skeleton->updateWorldTransform();
    EXPECT_NEAR(shin.getWorldRotationX(), rotation, 1e-4f);
    EXPECT_NEAR(rotation, 45, 1e-3f);
}

// Direct calls: a parent scaled differently along its axes turns the chain's reach into an
// ellipse; the solver still puts the tip on the target.
TEST(IkConstraint, TwoBonesUnderANonUniformParentScaleStillReach) {
    ConstraintScene scene("ik_two_bones.json");
    spine::Bone& thigh = scene.BoneNamed("thigh");
    spine::Bone& shin = scene.BoneNamed("shin");
    thigh.scaleY = 2;
    thigh.updateWorldTransform();
    shin.updateWorldTransform();
    for (int bend : {1, -1}) {
        spine::IkConstraint::apply(thigh, shin, 12, 14, bend, false, 0, 1);
        float tipX, tipY;
        shin.localToWorld(shin.getData().length, 0, tipX, tipY);
        EXPECT_NEAR(tipX, 12, 1e-2f) << bend;
        EXPECT_NEAR(tipY, 14, 1e-2f) << bend;
    }
}

}  // namespace
