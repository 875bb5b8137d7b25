#pragma once

#include "platform/skeleton/ConstraintTimeline.h"

namespace spine {

// Keys of an IK constraint: per key the mix, the softness, the bend direction (1 or -1), and
// compress and stretch (1 for on, 0 for off).
class IkConstraintTimeline : public ConstraintTimeline {
public:
    explicit IkConstraintTimeline(int constraintIndex) : ConstraintTimeline(constraintIndex, 5) {}

    void resetToSetup(Skeleton& skeleton) const override;
    void apply(Skeleton& skeleton, float time, float alpha) const override;
};

}  // namespace spine
