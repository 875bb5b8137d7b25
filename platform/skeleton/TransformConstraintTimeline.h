#pragma once

#include "platform/skeleton/ConstraintTimeline.h"

namespace spine {

// Keys of a transform constraint: per key its rotate, translate, scale and shear mixes.
class TransformConstraintTimeline : public ConstraintTimeline {
public:
    explicit TransformConstraintTimeline(int constraintIndex)
        : ConstraintTimeline(constraintIndex, 4) {}

    void resetToSetup(Skeleton& skeleton) const override;
    void apply(Skeleton& skeleton, float time, float alpha) const override;
};

}  // namespace spine
