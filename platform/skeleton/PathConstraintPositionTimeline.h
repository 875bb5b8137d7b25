#pragma once

#include "platform/skeleton/ConstraintTimeline.h"

namespace spine {

// Keys of a path constraint's position along its path.
class PathConstraintPositionTimeline : public ConstraintTimeline {
public:
    explicit PathConstraintPositionTimeline(int constraintIndex)
        : ConstraintTimeline(constraintIndex, 1) {}

    void resetToSetup(Skeleton& skeleton) const override;
    void apply(Skeleton& skeleton, float time, float alpha) const override;
};

}  // namespace spine
