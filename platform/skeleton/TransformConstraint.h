#pragma once

#include <vector>

#include "platform/skeleton/TransformConstraintData.h"
#include "platform/skeleton/Updatable.h"

namespace spine {

class Bone;

// A posed transform constraint of a skeleton. Its mixes start at the setup values and are keyed by
// animations.
class TransformConstraint : public Updatable {
public:
    // bones and target are the skeleton's bones for the data's bones and target.
    TransformConstraint(TransformConstraintData& data, std::vector<Bone*> bones, Bone& target);

    TransformConstraintData& getData() const { return data; }
    const std::vector<Bone*>& getBones() const { return bones; }
    Bone& getTarget() const { return target; }

    void setToSetupPose();
    void update() override;

    float rotateMix = 1, translateMix = 1, scaleMix = 1, shearMix = 1;

private:
    void ApplyWorld();
    void ApplyLocal();

    TransformConstraintData& data;
    std::vector<Bone*> bones;
    Bone& target;
};

}  // namespace spine
