#pragma once

#include <vector>

#include "platform/skeleton/PathConstraintData.h"
#include "platform/skeleton/PathSampler.h"
#include "platform/skeleton/Updatable.h"

namespace spine {

class Bone;
class Slot;

// A posed path constraint of a skeleton: places its bones along the path attachment its target
// slot shows (and leaves them be while the slot shows anything else). Its position, spacing and
// mixes start at the setup values and are keyed by animations.
class PathConstraint : public Updatable {
public:
    // bones and target are the skeleton's bones and slot for the data's.
    PathConstraint(PathConstraintData& data, std::vector<Bone*> bones, Slot& target);

    PathConstraintData& getData() const { return data; }
    const std::vector<Bone*>& getBones() const { return bones; }
    Slot& getTarget() const { return target; }

    void setToSetupPose();
    void update() override;

    float position = 0, spacing = 0, rotateMix = 1, translateMix = 1;

private:
    // Fills spaces with the distance from each position on the path to the next, and boneLengths
    // with the bones' world lengths when the bones are scaled to fit.
    void ComputeSpaces(size_t positionCount, bool scaleBones);

    PathConstraintData& data;
    std::vector<Bone*> bones;
    Slot& target;
    PathSampler sampler;
    std::vector<float> spaces, boneLengths, positions;
};

}  // namespace spine
