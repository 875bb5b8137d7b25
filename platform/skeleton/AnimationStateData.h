#pragma once

#include "platform/skeleton/SkeletonData.h"

namespace spine {

// Mixing settings shared by the animation states of one skeleton data: the time over which one
// animation blends into the next.
class AnimationStateData {
public:
    explicit AnimationStateData(SkeletonData* skeletonData) : skeletonData(skeletonData) {}

    SkeletonData* getSkeletonData() const { return skeletonData; }
    float getDefaultMix() const { return defaultMix; }
    void setDefaultMix(float seconds) { defaultMix = seconds; }

private:
    SkeletonData* skeletonData;
    float defaultMix = 0;
};

}  // namespace spine
