#pragma once

// One of the small skeletons in tests/data/skeleton, each built to show one feature of the
// skeleton format, on the shared atlas there (regions "white" and "grey", 16 by 16 each).

#include <gtest/gtest.h>

#include <string>

#include "platform/skeleton/TextureLoader.h"
#include "support/SkeletonScene.h"

struct FeatureSkeleton : SkeletonScene {
    // name is the file stem: "deform", "clipping", ... loader may be null.
    explicit FeatureSkeleton(const std::string& name, spine::TextureLoader* loader = nullptr)
        : SkeletonScene("tests/data/skeleton/features.atlas",
                        ("tests/data/skeleton/" + name + ".json").c_str(), 1, loader) {
        if (!data) ADD_FAILURE() << name << ": " << json.getError();
    }

    spine::Slot& SlotNamed(const std::string& name) {
        return skeleton->getSlots()[data->findSlot(name)->index];
    }
    // Plays the animation from its start for seconds and poses the skeleton.
    void PoseAt(const std::string& animation, float seconds, bool loop = false) {
        state->setAnimation(0, animation, loop);
        state->update(seconds);
        state->apply(*skeleton);
        skeleton->updateWorldTransform();
    }
};
