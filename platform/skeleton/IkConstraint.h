#pragma once

#include <vector>

#include "platform/skeleton/IkConstraintData.h"
#include "platform/skeleton/Updatable.h"

namespace spine {

class Bone;

// A posed inverse-kinematics constraint of a skeleton. Its mix, softness, bend direction, compress
// and stretch start at the setup values and are keyed by animations.
class IkConstraint : public Updatable {
public:
    // bones and target are the skeleton's bones for the data's bones and target.
    IkConstraint(IkConstraintData& data, std::vector<Bone*> bones, Bone& target);

    IkConstraintData& getData() const { return data; }
    const std::vector<Bone*>& getBones() const { return bones; }
    Bone& getTarget() const { return target; }

    void setToSetupPose();
    void update() override;

    // Turns bone towards the world point, by alpha (0 to 1) of the way.
    static void apply(Bone& bone, float targetX, float targetY, bool compress, bool stretch,
                      bool uniform, float alpha);
    // Turns parent and child so the child's tip reaches the world point, bending towards
    // bendDirection. The child must be a descendant of the parent.
    static void apply(Bone& parent, Bone& child, float targetX, float targetY, int bendDirection,
                      bool stretch, float softness, float alpha);

    float mix = 1, softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false;

private:
    IkConstraintData& data;
    std::vector<Bone*> bones;
    Bone& target;
};

}  // namespace spine
