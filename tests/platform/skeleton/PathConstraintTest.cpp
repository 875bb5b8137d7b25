#include <gtest/gtest.h>

#include "platform/skeleton/PathConstraint.h"
#include "tests/platform/skeleton/ConstraintFixture.h"

namespace {

struct Placement {
    float x, y, rotation;
};

// The fixture's path runs 20 along x and then 20 up: bones 10 long placed along it.
TEST(PathConstraint, BonesFollowThePathInEachMode) {
    const struct {
        const char* what;
        spine::RotateMode rotateMode;
        spine::PositionMode positionMode;
        float position;
        Placement bones[3];
    } cases[] = {
        {"tangent",
         spine::RotateMode::Tangent,
         spine::PositionMode::Fixed,
         5,
         {{5, 0, 0}, {15, 0, 0}, {20, 5, 90}}},
        {"percent position",
         spine::RotateMode::Tangent,
         spine::PositionMode::Percent,
         0.125f,
         {{5, 0, 0}, {15, 0, 0}, {20, 5, 90}}},
        {"chain",
         spine::RotateMode::Chain,
         spine::PositionMode::Fixed,
         0,
         {{0, 0, 0}, {10, 0, 0}, {20, 0, 90}}},
        {"past the end",
         spine::RotateMode::Tangent,
         spine::PositionMode::Fixed,
         35,
         {{20, 15, 90}, {20, 25, 90}, {20, 35, 90}}},
        {"before the start",
         spine::RotateMode::Tangent,
         spine::PositionMode::Fixed,
         -15,
         {{-15, 0, 0}, {-5, 0, 0}, {5, 0, 0}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ConstraintScene scene("path.json");
        spine::PathConstraintData& follow = *scene.data->pathConstraints[0];
        follow.rotateMode = test.rotateMode;
        follow.positionMode = test.positionMode;
        follow.position = test.position;
        scene.skeleton = std::make_unique<spine::Skeleton>(scene.data.get());
        scene.skeleton->updateWorldTransform();
        const char* names[] = {"b0", "b1", "b2"};
        for (int i = 0; i < 3; ++i) {
            const Placement& bone = test.bones[i];
            const float tipX = bone.rotation == 0 ? bone.x + 10 : bone.x;
            const float tipY = bone.rotation == 0 ? bone.y : bone.y + 10;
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

// A slot that shows no path leaves the bones where their own pose puts them.
TEST(PathConstraint, WithoutAPathTheBonesKeepTheirPose) {
    ConstraintScene scene("path.json");
    scene.skeleton->getSlots()[scene.data->findSlot("rail")->index].setAttachment(nullptr);
    scene.skeleton->updateWorldTransform();
    scene.ExpectBone("b2", 20, 0, 0, 30, 0);
}

}  // namespace
