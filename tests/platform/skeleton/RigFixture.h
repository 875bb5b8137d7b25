#pragma once

// The hand-written rig in fixtures/: an atlas page of 64 by 32 pixels with the regions "box"
// (16 by 8 at the origin) and "turned" (the same size, packed rotated at x 16), and a skeleton of
// four bones (root; arm at (10, 0) turned 90 degrees; hand at 5 along the arm with scale x 2; flag
// on the arm taking only its translation), with region, mesh, weighted mesh and bounding-box slots,
// two extra skins and one animation per kind of key.

#include <gtest/gtest.h>

#include <string>

#include "support/SkeletonScene.h"

inline const char* kRigAtlas = "tests/platform/skeleton/fixtures/rig.atlas";
inline const char* kRigSkeleton = "tests/platform/skeleton/fixtures/rig.json";

struct Rig : SkeletonScene {
    explicit Rig(float scale = 1) : SkeletonScene(kRigAtlas, kRigSkeleton, scale) {
        if (!data) ADD_FAILURE() << json.getError();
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
};
