/*
 * Keys a path constraint's spacing, one value per key; resetToSetup restores it and apply adds
 * alpha of the key's offset from setup.
 */
#include "platform/skeleton/PathConstraintSpacingTimeline.h"

#include "platform/skeleton/Skeleton.h"

namespace spine {

void PathConstraintSpacingTimeline::resetToSetup(Skeleton& skeleton) const {
    PathConstraint& constraint = skeleton.getPathConstraints()[constraintIndex];
    constraint.spacing = constraint.getData().spacing;
}

void PathConstraintSpacingTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    float value;
    if (!sample(time, &value)) return;
    PathConstraint& constraint = skeleton.getPathConstraints()[constraintIndex];
    // Without a reset between frames, these offsets accumulate.
    constraint.spacing += (value - constraint.getData().spacing) * alpha;
}

}  // namespace spine
