#pragma once

// The hand-written rig in fixtures/: an atlas page of 64 by 32 pixels with the regions "box"
// (16 by 8 at the origin) and "turned" (the same size, packed rotated at x 16), and a skeleton of
// four bones (root; arm at (10, 0) turned 90 degrees; hand at 5 along the arm with scale x 2; flag
// on the arm taking only its translation), with region, mesh, weighted mesh and bounding-box slots,
// two extra skins and one animation per kind of key.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonJson.h"

inline const char* kRigAtlas = "tests/platform/skeleton/fixtures/rig.atlas";
inline const char* kRigSkeleton = "tests/platform/skeleton/fixtures/rig.json";

struct Rig {
    explicit Rig(float scale = 1) : atlas(kRigAtlas, nullptr), json(&atlas) {
        json.setScale(scale);
        data.reset(json.readSkeletonDataFile(kRigSkeleton));
        if (!data) {
            ADD_FAILURE() << json.getError();
            return;
        }
        stateData = std::make_unique<spine::AnimationStateData>(data.get());
        stateData->setDefaultMix(0.25f);
        skeleton = std::make_unique<spine::Skeleton>(data.get());
        state = std::make_unique<spine::AnimationState>(stateData.get());
        skeleton->updateWorldTransform();
    }

    spine::Slot& SlotNamed(const std::string& name) {
        return skeleton->getSlots()[data->findSlot(name)->index];
    }
    spine::Bone& BoneNamed(const std::string& name) {
        return skeleton->getBones()[data->findBone(name)->index];
    }
    void Pose() {
        state->apply(*skeleton);
        skeleton->updateWorldTransform();
    }

    spine::Atlas atlas;
    spine::SkeletonJson json;
    std::unique_ptr<spine::SkeletonData> data;
    std::unique_ptr<spine::AnimationStateData> stateData;
    std::unique_ptr<spine::Skeleton> skeleton;
    std::unique_ptr<spine::AnimationState> state;
};
