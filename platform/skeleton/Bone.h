#pragma once

#include "platform/skeleton/BoneData.h"

namespace spine {

// A bone of a skeleton: its local pose (which animations change) and, after
// Skeleton::updateWorldTransform, its world transform: the matrix (a b; c d) and the world
// position.
class Bone {
public:
    Bone(BoneData& data, Bone* parent);

    BoneData& getData() const { return data; }
    Bone* getParent() const { return parent; }

    void setToSetupPose();
    // Composes the local pose with the parent's world transform, which must be up to date.
    void updateWorldTransform();

    float getA() const { return a; }
    float getB() const { return b; }
    float getC() const { return c; }
    float getD() const { return d; }
    float getWorldX() const { return worldX; }
    float getWorldY() const { return worldY; }

    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;

private:
    BoneData& data;
    Bone* parent;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

}  // namespace spine
