/*
 * Keys a path constraint's position, one value per key, applied as an offset from setup scaled by
 * alpha.
 */
#include "platform/skeleton/PathConstraintPositionTimeline.h"

#include "platform/skeleton/Skeleton.h"

namespace spine {

void PathConstraintPositionTimeline::resetToSetup(Skeleton& skeleton) const {
    PathConstraint& constraint = skeleton.getPathConstraints()[constraintIndex];
    constraint.position = constraint.getData().position;
}

void PathConstraintPositionTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    float value;
    if (!sample(time, &value)) return;
    PathConstraint& constraint = skeleton.getPathConstraints()[constraintIndex];
    // After a reset, a setup of 0, a key of 0.8 and an alpha of 0.25 give 0.2.
    constraint.position += (value - constraint.getData().position) * alpha;
}

}  // namespace spine
