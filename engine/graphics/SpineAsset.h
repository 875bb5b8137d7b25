#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/SkeletonData.h"

// One loaded skeleton asset: the atlas, the skeleton data read on it and the animation-state data
// (default mix 0.25 s). All three are null until loaded and after a failed load. Owned by
// AnimationManager; skeletons and animation states made from it must not outlive it.
struct SpineAsset {
    std::string atlasPath;
    std::string skeletonPath;
    std::unique_ptr<spine::Atlas> atlas;
    std::unique_ptr<spine::SkeletonData> skeletonData;
    std::unique_ptr<spine::AnimationStateData> animationStateData;
};
