#pragma once

#include "platform/skeleton/ConstraintTimeline.h"

namespace spine {

// Keys of a path constraint's rotate and translate mixes.
class PathConstraintMixTimeline : public ConstraintTimeline {
public:
    explicit PathConstraintMixTimeline(int constraintIndex)
        : ConstraintTimeline(constraintIndex, 2) {}

    void resetToSetup(Skeleton& skeleton) const override;
    void apply(Skeleton& skeleton, float time, float alpha) const override;
};

}  // namespace spine
