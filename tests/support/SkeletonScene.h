#pragma once

// A skeleton read from a text atlas and a JSON file, with its own pose and animation state (default
// mix 0.25, setup pose applied): what the skeleton tests and the skeleton benchmark start from.
// When the skeleton file cannot be read, data stays null, json.getError() says why, and the pose
// and state are not made.

#include <memory>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonJson.h"

struct SkeletonScene {
    SkeletonScene(const char* atlasPath, const char* skeletonPath, float scale,
                  spine::TextureLoader* loader = nullptr)
        : atlas(atlasPath, loader), json(&atlas) {
        json.setScale(scale);
        data.reset(json.readSkeletonDataFile(skeletonPath));
        if (!data) return;
        stateData = std::make_unique<spine::AnimationStateData>(data.get());
        stateData->setDefaultMix(0.25f);
        skeleton = std::make_unique<spine::Skeleton>(data.get());
        state = std::make_unique<spine::AnimationState>(stateData.get());
        skeleton->updateWorldTransform();
    }

    spine::Atlas atlas;
    spine::SkeletonJson json;
    std::unique_ptr<spine::SkeletonData> data;
    std::unique_ptr<spine::AnimationStateData> stateData;
    std::unique_ptr<spine::Skeleton> skeleton;
    std::unique_ptr<spine::AnimationState> state;
};
