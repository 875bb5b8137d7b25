/*
 * Keys a path constraint's rotate and translate mixes, two values per key, each moved by alpha as
 * an offset from its setup value.
 */
#include "platform/skeleton/PathConstraintMixTimeline.h"

#include "platform/skeleton/Skeleton.h"

namespace spine {

void PathConstraintMixTimeline::resetToSetup(Skeleton& skeleton) const {
    PathConstraint& constraint = skeleton.getPathConstraints()[constraintIndex];
    // Restores both mixes so that apply's offsets start from setup each time.
    constraint.rotateMix = constraint.getData().rotateMix;
    constraint.translateMix = constraint.getData().translateMix;
}

void PathConstraintMixTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    float values[2];
    if (!sample(time, values)) return;
    PathConstraint& constraint = skeleton.getPathConstraints()[constraintIndex];
    const PathConstraintData& setup = constraint.getData();
    constraint.rotateMix += (values[0] - setup.rotateMix) * alpha;
    constraint.translateMix += (values[1] - setup.translateMix) * alpha;
}

}  // namespace spine
