#pragma once

// The constraint fixtures in tests/data/skeleton: small skeletons whose bones carry regions of the
// rig's atlas, each built to show one kind of constraint with values worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/platform/skeleton/RigFixture.h"

struct ConstraintScene : SkeletonScene {
    explicit ConstraintScene(const std::string& file)
        : SkeletonScene(kRigAtlas, ("tests/data/skeleton/" + file).c_str(), 1) {
        if (!data) ADD_FAILURE() << file << ": " << json.getError();
    }

    spine::Bone& BoneNamed(const std::string& name) {
        return skeleton->getBones()[data->findBone(name)->index];
    }

    // Sets the animation, advances it by seconds and poses the skeleton.
    void PoseAt(const std::string& animation, float seconds) {
        state->setAnimation(0, animation, false);
        state->update(seconds);
        state->apply(*skeleton);
        skeleton->updateWorldTransform();
    }

    // Expects the bone's world position, the world direction of its x axis (degrees) and the world
    // position of its tip (its length along that axis).
    void ExpectBone(const std::string& name, float x, float y, float rotation, float tipX,
                    float tipY) {
        const spine::Bone& bone = BoneNamed(name);
        float actualTipX, actualTipY;
        bone.localToWorld(bone.getData().length, 0, actualTipX, actualTipY);
        EXPECT_NEAR(bone.getWorldX(), x, 1e-3f) << name;
        EXPECT_NEAR(bone.getWorldY(), y, 1e-3f) << name;
        EXPECT_NEAR(std::remainder(bone.getWorldRotationX() - rotation, 360.0f), 0, 1e-2f)
            << name << " turned " << bone.getWorldRotationX();
        EXPECT_NEAR(actualTipX, tipX, 1e-3f) << name;
        EXPECT_NEAR(actualTipY, tipY, 1e-3f) << name;
    }
};
