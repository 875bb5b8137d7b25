#pragma once

#include "platform/skeleton/ConstraintData.h"

namespace spine {

// The setup of a transform constraint: bones take the target bone's rotation, translation, scale
// and shear, each weighted by its mix and shifted by its offset. World constraints work on world
// transforms, local ones on local poses; relative ones add the target's values instead of copying
// them.
struct TransformConstraintData : ConstraintData {
    BoneData* target = nullptr;
    float rotateMix = 1, translateMix = 1, scaleMix = 1, shearMix = 1;
    float offsetRotation = 0, offsetX = 0, offsetY = 0;
    float offsetScaleX = 0, offsetScaleY = 0, offsetShearY = 0;
    bool relative = false, local = false;
};

}  // namespace spine
