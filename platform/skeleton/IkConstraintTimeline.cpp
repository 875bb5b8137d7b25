/*
 * Keys an IK constraint: mix and softness move by alpha from their setup values, while the
 * switches take the key in force.
 */
#include "platform/skeleton/IkConstraintTimeline.h"

#include "platform/skeleton/Skeleton.h"

namespace spine {

void IkConstraintTimeline::resetToSetup(Skeleton& skeleton) const {
    skeleton.getIkConstraints()[constraintIndex].setToSetupPose();
}

void IkConstraintTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    float values[5];
    if (!sample(time, values)) return;
    IkConstraint& constraint = skeleton.getIkConstraints()[constraintIndex];
    const IkConstraintData& setup = constraint.getData();
    // After resetToSetup, a setup mix of 1, a key of 0.4 and an alpha of 0.5 give 0.7.
    constraint.mix += (values[0] - setup.mix) * alpha;
    constraint.softness += (values[1] - setup.softness) * alpha;
    // The switches can't blend, so they flip only once alpha reaches 0.5.
    if (alpha < 0.5f) return;
    const float* key = keyAt(time);
    constraint.bendDirection = key[2] < 0 ? -1 : 1;
    constraint.compress = key[3] != 0;
    constraint.stretch = key[4] != 0;
}

}  // namespace spine
