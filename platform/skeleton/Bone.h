#pragma once

#include "platform/skeleton/BoneData.h"
#include "platform/skeleton/Updatable.h"

namespace spine {

// A bone of a skeleton: its local pose (which animations change) and, after
// Skeleton::updateWorldTransform, its world transform: the matrix (a b; c d) and the world
// position.
//
// Constraints pose a bone from its applied transform (the local pose the world transform was last
// made from) and may change the world transform directly; such a change marks the applied transform
// stale until updateAppliedTransform() derives it back from the world transform.
class Bone : public Updatable {
public:
    Bone(BoneData& data, Bone* parent);

    BoneData& getData() const { return data; }
    Bone* getParent() const { return parent; }

    void setToSetupPose();
    // Composes the local pose with the parent's world transform, which must be up to date.
    void updateWorldTransform();
    void update() override { updateWorldTransform(); }
    // Composes the given local pose (which becomes the applied transform) with the parent's world
    // transform.
    void updateWorldTransformWith(float x, float y, float rotation, float scaleX, float scaleY,
                                  float shearX, float shearY);
    // Makes the applied transform the local pose, as before any constraint ran this pass.
    void resetAppliedTransform();
    // Derives the applied transform from the world transform if a constraint changed it.
    void updateAppliedTransform();
    // Called by whatever changes the world transform directly.
    void invalidateAppliedTransform() { appliedValid = false; }

    float getA() const { return a; }
    float getB() const { return b; }
    float getC() const { return c; }
    float getD() const { return d; }
    float getWorldX() const { return worldX; }
    float getWorldY() const { return worldY; }
    // Sets the world matrix and position together; marks the applied transform stale.
    void setWorld(float a, float b, float c, float d, float worldX, float worldY);
    // The world direction of the bone's x axis, in degrees.
    float getWorldRotationX() const;
    // Maps a point between world space and this bone's space.
    void worldToLocal(float worldX, float worldY, float& localX, float& localY) const;
    void localToWorld(float localX, float localY, float& worldX, float& worldY) const;

    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // The applied transform; read it after updateAppliedTransform().
    float ax = 0, ay = 0, arotation = 0;
    float ascaleX = 1, ascaleY = 1, ashearX = 0, ashearY = 0;

private:
    void SetApplied(float x, float y, float rotation, float scaleX, float scaleY, float shearX,
                    float shearY);

    BoneData& data;
    Bone* parent;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    bool appliedValid = true;
};

}  // namespace spine
