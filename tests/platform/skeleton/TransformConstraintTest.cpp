#include <gtest/gtest.h>

#include <cmath>

#include "platform/skeleton/TransformConstraint.h"
#include "tests/platform/skeleton/ConstraintFixture.h"

namespace {

float Cos(float degrees) {
    return std::cos(degrees * 3.14159265f / 180);
}
float Sin(float degrees) {
    return std::sin(degrees * 3.14159265f / 180);
}

TEST(TransformConstraint, BonesTakeTheTargetsRotationAndPosition) {
    ConstraintScene scene("transform.json");
    const struct {
        const char* bone;
        float x, y, rotation;
    } cases[] = {
        {"follower", 20, 0, 30},                         // world rotation copied, position kept
        {"pin", 5 + 10 * Cos(30), 5 + 10 * Sin(30), 0},  // onto the target's offset point
        {"rider", 70, 0, 30},    // local and relative: its own 10 plus the driver's 20
        {"copy", 90, 0, 17.5f},  // local: half way to the driver's 20 plus the offset 15
    };
    for (const auto& test : cases) {
        scene.ExpectBone(test.bone, test.x, test.y, test.rotation, test.x + 10 * Cos(test.rotation),
                         test.y + 10 * Sin(test.rotation));
    }
}

TEST(TransformConstraint, KeysChangeTheMix) {
    ConstraintScene scene("transform.json");
    scene.PoseAt("loosen", 0);
    scene.ExpectBone("follower", 20, 0, 15, 20 + 10 * Cos(15), 10 * Sin(15));
}

// World constraints on a turned and scaled target: relative mode adds the target's rotation and
// scale to the bone's; absolute mode copies scale and shear outright.
TEST(TransformConstraint, WorldScaleAndShearFollowTheTarget) {
    ConstraintScene scene("transform.json");
    const int source = scene.data->findBone("source")->index;
    spine::TransformConstraintData& turn = *scene.data->transformConstraints[0];
    turn.scaleMix = 1;
    turn.shearMix = 1;
    for (bool relative : {false, true}) {
        turn.relative = relative;
        spine::Skeleton skeleton(scene.data.get());
        skeleton.getBones()[source].scaleX = 2;
        skeleton.getBones()[source].shearY = 20;
        skeleton.updateWorldTransform();
        const spine::Bone& follower = skeleton.getBones()[scene.data->findBone("follower")->index];
        EXPECT_NEAR(follower.getWorldRotationX(), 30, 1e-3f) << relative;
        EXPECT_NEAR(std::hypot(follower.getA(), follower.getC()), 2, 1e-4f) << relative;
        const float axisY = std::atan2(follower.getD(), follower.getB()) * 180 / 3.14159265f;
        // Relative shear adds the target's 20 degrees to the follower's own right angle.
        EXPECT_NEAR(axisY - 30, 110, 1e-3f) << relative;
    }
}

}  // namespace
