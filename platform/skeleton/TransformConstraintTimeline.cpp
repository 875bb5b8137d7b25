/*
 * Keys a transform constraint's mixes. apply adds each keyed mix's difference from setup, weighted
 * by alpha, so after resetToSetup, alpha 1 sets the keyed mixes exactly; before the first key it
 * changes nothing.
 */
#include "platform/skeleton/TransformConstraintTimeline.h"

#include "platform/skeleton/Skeleton.h"

namespace spine {

void TransformConstraintTimeline::resetToSetup(Skeleton& skeleton) const {
    skeleton.getTransformConstraints()[constraintIndex].setToSetupPose();
}

void TransformConstraintTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    float values[4];
    if (!sample(time, values)) return;
    TransformConstraint& constraint = skeleton.getTransformConstraints()[constraintIndex];
    const TransformConstraintData& setup = constraint.getData();
    constraint.rotateMix += (values[0] - setup.rotateMix) * alpha;
    constraint.translateMix += (values[1] - setup.translateMix) * alpha;
    constraint.scaleMix += (values[2] - setup.scaleMix) * alpha;
    constraint.shearMix += (values[3] - setup.shearMix) * alpha;
}

}  // namespace spine
