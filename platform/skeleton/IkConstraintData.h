#pragma once

#include "platform/skeleton/ConstraintData.h"

namespace spine {

// The setup of an inverse-kinematics constraint: one bone (or a parent and its child) turned so
// the chain's tip reaches the target bone. bendDirection is 1 or -1 (which way a two-bone chain
// bends); mix blends between the pose and the solution; softness (skeleton units) eases a two-bone
// chain into full extension; compress and stretch let a one-bone chain scale along its length to
// reach (uniform scales both axes), stretch lets a two-bone chain's parent grow past full reach.
struct IkConstraintData : ConstraintData {
    BoneData* target = nullptr;
    int bendDirection = 1;
    bool compress = false, stretch = false, uniform = false;
    float mix = 1, softness = 0;
};

}  // namespace spine
