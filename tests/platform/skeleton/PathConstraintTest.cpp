#include <gtest/gtest.h>

#include <string>

#include "platform/skeleton/PathConstraint.h"
#include "support/SkeletonScene.h"
#include "tests/platform/skeleton/ConstraintFixture.h"

namespace {

struct Placement {
    float x, y, rotation, length = 10;
};

// The fixture's path runs 20 along x and then 20 up: bones 10 long placed along it.
TEST(PathConstraint, BonesFollowThePathInEachMode) {
    using spine::PositionMode;
    using spine::RotateMode;
    using spine::SpacingMode;
    const struct {
        const char* what;
        RotateMode rotateMode;
        PositionMode positionMode;
        float position;
        SpacingMode spacingMode;
        float spacing;
        Placement bones[3];
    } cases[] = {
        // clang-format off
        {"tangent", RotateMode::Tangent, PositionMode::Fixed, 5, SpacingMode::Length, 0,
         {{5, 0, 0}, {15, 0, 0}, {20, 5, 90}}},
        {"percent position", RotateMode::Tangent, PositionMode::Percent, 0.125f,
         SpacingMode::Length, 0, {{5, 0, 0}, {15, 0, 0}, {20, 5, 90}}},
        {"chain", RotateMode::Chain, PositionMode::Fixed, 0, SpacingMode::Length, 0,
         {{0, 0, 0}, {10, 0, 0}, {20, 0, 90}}},
        {"chain scaled to fixed spacing", RotateMode::ChainScale, PositionMode::Fixed, 0,
         SpacingMode::Fixed, 5, {{0, 0, 0, 5}, {5, 0, 0, 5}, {10, 0, 0, 5}}},
        {"percent spacing", RotateMode::Tangent, PositionMode::Fixed, 0, SpacingMode::Percent,
         0.3f, {{0, 0, 0}, {12, 0, 0}, {20, 4, 90}}},
        {"past the end", RotateMode::Tangent, PositionMode::Fixed, 35, SpacingMode::Length, 0,
         {{20, 15, 90}, {20, 25, 90}, {20, 35, 90}}},
        {"before the start", RotateMode::Tangent, PositionMode::Fixed, -15, SpacingMode::Length,
         0, {{-15, 0, 0}, {-5, 0, 0}, {5, 0, 0}}},
        // clang-format on
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ConstraintScene scene("path.json");
        spine::PathConstraintData& follow = *scene.data->pathConstraints[0];
        follow.rotateMode = test.rotateMode;
        follow.positionMode = test.positionMode;
        follow.position = test.position;
        follow.spacingMode = test.spacingMode;
        follow.spacing = test.spacing;
        scene.skeleton = std::make_unique<spine::Skeleton>(scene.data.get());
        scene.skeleton->updateWorldTransform();
        const char* names[] = {"b0", "b1", "b2"};
        for (int i = 0; i < 3; ++i) {
            const Placement& bone = test.bones[i];
            const float tipX = bone.rotation == 0 ? bone.x + bone.length : bone.x;
            const float tipY = bone.rotation == 0 ? bone.y : bone.y + bone.length;
            scene.ExpectBone(names[i], bone.x, bone.y, bone.rotation, tipX, tipY);
        }
    }
}

TEST(PathConstraint, KeysMoveTheBonesAlong) {
    ConstraintScene scene("path.json");
    scene.PoseAt("slide", 0.5f);
    scene.ExpectBone("b0", 10, 0, 0, 20, 0);
    scene.ExpectBone("b2", 20, 10, 90, 20, 20);
}

// The fixture's loop is a square of side 20: a position before its start wraps round to its last
// side.
TEST(PathConstraint, AClosedPathWrapsRound) {
    ConstraintScene scene("path.json");
    const int rail = scene.data->findSlot("rail")->index;
    scene.skeleton->getSlots()[rail].setAttachment(scene.skeleton->getAttachment(rail, "loop"));
    scene.skeleton->getPathConstraints()[0].position = -5;
    scene.skeleton->updateWorldTransform();
    scene.ExpectBone("b0", 0, 5, -90, 0, -5);
    scene.ExpectBone("b1", 5, 0, 0, 15, 0);
    scene.ExpectBone("b2", 15, 0, 0, 25, 0);
}

// A constant-speed arch (a half circle of radius 50 in two curves) with a chain of twelve bones 12
// long: each bone lies where the format's own measures put it, the curve lengths of four straight
// pieces each and the parameter found among ten (worked out apart from this runtime). Measured
// finely, the path is longer and the last bone lands 0.8 short along it.
TEST(PathConstraint, ConstantSpeedPlacesBonesByTheFormatsMeasures) {
    SkeletonScene scene("tests/data/skeleton/features.atlas", "tests/data/skeleton/path_arch.json",
                        1);
    ASSERT_TRUE(scene.data) << scene.json.getError();
    const float expected[12][2] = {
        {-50.0000f, -25.0000f}, {-48.5548f, -13.0166f}, {-44.2879f, -1.7709f},
        {-37.4389f, 8.1418f},   {-28.4316f, 16.1350f},  {-17.7783f, 21.7469f},
        {-6.0941f, 24.6323f},   {6.0036f, 24.6433f},    {17.6921f, 21.7796f},
        {28.3561f, 16.1871f},   {37.3779f, 8.2105f},    {44.2449f, -1.6893f}};
    for (int i = 0; i < 12; ++i) {
        const spine::Bone& bone =
            scene.skeleton->getBones()[scene.data->findBone("b" + std::to_string(i))->index];
        EXPECT_NEAR(bone.getWorldX(), expected[i][0], 2e-3f) << "b" << i;
        EXPECT_NEAR(bone.getWorldY(), expected[i][1], 2e-3f) << "b" << i;
    }
}

// A slot that shows no path leaves the bones where their own pose puts them.
TEST(PathConstraint, WithoutAPathTheBonesKeepTheirPose) {
    ConstraintScene scene("path.json");
    scene.skeleton->getSlots()[scene.data->findSlot("rail")->index].setAttachment(nullptr);
    scene.skeleton->updateWorldTransform();
    scene.ExpectBone("b2", 20, 0, 0, 30, 0);
}

}  // namespace
