/*
 * Works out a bone's world transform from its local pose and its parent's world transform, and
 * back again. updateWorldTransformWith stores the pose it is given as the applied transform,
 * builds a local 2x2 matrix from rotation, shear and scale, and combines it with the parent's
 * matrix in the way the bone's transform mode asks. A parent must be updated before its children,
 * since each reads the parent's matrix and world position. setWorld lets a constraint write the
 * world transform directly and marks the applied transform stale; updateAppliedTransform then
 * decomposes the world matrix, seen from the parent, back into the applied fields.
 */
#include "platform/skeleton/Bone.h"

#include <cmath>

#include "platform/skeleton/SkeletonMath.h"

namespace spine {

Bone::Bone(BoneData& data, Bone* parent) : data(data), parent(parent) {
    setToSetupPose();
}

void Bone::setToSetupPose() {
    x = data.x;
    y = data.y;
    rotation = data.rotation;
    scaleX = data.scaleX;
    scaleY = data.scaleY;
    shearX = data.shearX;
    shearY = data.shearY;
}

void Bone::updateWorldTransform() {
    updateWorldTransformWith(x, y, rotation, scaleX, scaleY, shearX, shearY);
}

void Bone::updateWorldTransformWith(float x, float y, float rotation, float scaleX, float scaleY,
                                    float shearX, float shearY) {
    SetApplied(x, y, rotation, scaleX, scaleY, shearX, shearY);

    // The y axis stands 90 degrees from the x axis, tilted by shearY; rotation 30 with no shear
    // and unit scale gives la = cos 30, lc = sin 30, lb = cos 120, ld = sin 120.
    float rotationY = rotation + 90 + shearY;
    float la = CosDeg(rotation + shearX) * scaleX;
    float lb = CosDeg(rotationY) * scaleY;
    float lc = SinDeg(rotation + shearX) * scaleX;
    float ld = SinDeg(rotationY) * scaleY;
    if (!parent) {
        a = la;
        b = lb;
        c = lc;
        d = ld;
        worldX = x;
        worldY = y;
        return;
    }
    float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
    // Whatever the mode, the position goes through the parent's full matrix; only the matrix
    // differs per mode.
    worldX = pa * x + pb * y + parent->worldX;
    worldY = pc * x + pd * y + parent->worldY;

    switch (data.transformMode) {
        case TransformMode::Normal:
            a = pa * la + pb * lc;
            b = pa * lb + pb * ld;
            c = pc * la + pd * lc;
            d = pc * lb + pd * ld;
            return;
        case TransformMode::OnlyTranslation:
            a = la;
            b = lb;
            c = lc;
            d = ld;
            return;
        case TransformMode::NoRotationOrReflection: {
            // Keep the parent's scale (with its sign removed) but not its rotation.
            float s = pa * pa + pc * pc;
            float parentRotation;
            if (s > 0.0001f) {
                s = std::fabs(pa * pd - pb * pc) / s;
                // (pb, pd) becomes the x column scaled by |det| / s; the products below subtract
                // the pb terms, so the y column used is the x column's quarter turn and the
                // determinant's sign drops out.
                pb = pc * s;
                pd = pa * s;
                parentRotation = std::atan2(pc, pa) * kRadiansToDegrees;
            } else {
                // With a near-zero x column, the parent's direction comes from its y column,
                // turned back 90 degrees.
                pa = 0;
                pc = 0;
                parentRotation = 90 - std::atan2(pd, pb) * kRadiansToDegrees;
            }
            // Taking off the parent's rotation leaves the bone's world rotation equal to its own.
            float rx = rotation + shearX - parentRotation;
            float ry = rotation + shearY - parentRotation + 90;
            la = CosDeg(rx) * scaleX;
            lb = CosDeg(ry) * scaleY;
            lc = SinDeg(rx) * scaleX;
            ld = SinDeg(ry) * scaleY;
            a = pa * la - pb * lc;
            b = pa * lb - pb * ld;
            c = pc * la + pd * lc;
            d = pc * lb + pd * ld;
            return;
        }
        case TransformMode::NoScale:
        case TransformMode::NoScaleOrReflection: {
            // Follow the parent's rotation with unit scale: an orthonormal frame along the
            // parent's direction for this bone's rotation.
            float cosine = CosDeg(rotation), sine = SinDeg(rotation);
            float za = pa * cosine + pb * sine;
            float zc = pc * cosine + pd * sine;
            float s = std::sqrt(za * za + zc * zc);
            // A near-zero length is left uninverted, so no division by almost zero happens.
            if (s > 0.00001f) s = 1 / s;
            za *= s;
            zc *= s;
            // About 1 after normalising, smaller when the guard above skipped it.
            s = std::sqrt(za * za + zc * zc);
            // NoScale keeps the parent's reflection by flipping the y column; NoScaleOrReflection
            // drops it.
            if (data.transformMode == TransformMode::NoScale && pa * pd - pb * pc < 0) s = -s;
            // The y column is the x column turned a quarter counter-clockwise, with length s.
            float r = kPi / 2 + std::atan2(zc, za);
            float zb = std::cos(r) * s;
            float zd = std::sin(r) * s;
            // The rotation is already in za and zc, so the local matrix carries only shear and
            // scale.
            la = CosDeg(shearX) * scaleX;
            lb = CosDeg(90 + shearY) * scaleY;
            lc = SinDeg(shearX) * scaleX;
            ld = SinDeg(90 + shearY) * scaleY;
            a = za * la + zb * lc;
            b = za * lb + zb * ld;
            c = zc * la + zd * lc;
            d = zc * lb + zd * ld;
            return;
        }
    }
}

void Bone::resetAppliedTransform() {
    SetApplied(x, y, rotation, scaleX, scaleY, shearX, shearY);
}

void Bone::SetApplied(float x, float y, float rotation, float scaleX, float scaleY, float shearX,
                      float shearY) {
    ax = x;
    ay = y;
    arotation = rotation;
    ascaleX = scaleX;
    ascaleY = scaleY;
    ashearX = shearX;
    ashearY = shearY;
    appliedValid = true;
}

void Bone::updateAppliedTransform() {
    if (appliedValid) return;
    appliedValid = true;
    // The local matrix and offset are the world ones seen from the parent's frame.
    float la = a, lb = b, lc = c, ld = d;
    ax = worldX;
    ay = worldY;
    if (parent) {
        float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
        float inverse = 1 / (pa * pd - pb * pc);
        float dx = worldX - parent->worldX, dy = worldY - parent->worldY;
        ax = (dx * pd - dy * pb) * inverse;
        ay = (dy * pa - dx * pc) * inverse;
        la = (pd * a - pb * c) * inverse;
        lb = (pd * b - pb * d) * inverse;
        lc = (pa * c - pc * a) * inverse;
        ld = (pa * d - pc * b) * inverse;
    }
    // Rotation and shear x share the x column's angle: keep it all in the rotation. A reflection
    // goes into scale y, whose column then points the other way.
    ashearX = 0;
    ascaleX = std::sqrt(la * la + lc * lc);
    ascaleY = std::sqrt(lb * lb + ld * ld);
    // A near-zero x column has no direction, so its angle is taken as 0.
    float columnX = ascaleX > 0.0001f ? std::atan2(lc, la) * kRadiansToDegrees : 0;
    float columnY = std::atan2(ld, lb) * kRadiansToDegrees;
    arotation = columnX;
    float turn = 90;
    // A negative determinant means a reflection; for a local scaleY of -1, la = 1 and ld = -1, so
    // ascaleY becomes -1, columnY is -90 and ashearY = -90 - 0 + 90 = 0.
    if (la * ld - lb * lc < 0) {
        ascaleY = -ascaleY;
        turn = -90;
    }
    ashearY = WrapDegrees(columnY - columnX - turn);
}

void Bone::setWorld(float newA, float newB, float newC, float newD, float newWorldX,
                    float newWorldY) {
    a = newA;
    b = newB;
    c = newC;
    d = newD;
    worldX = newWorldX;
    worldY = newWorldY;
    appliedValid = false;
}

float Bone::getWorldRotationX() const {
    // The direction of the x column (a, c).
    return std::atan2(c, a) * kRadiansToDegrees;
}

void Bone::worldToLocal(float fromX, float fromY, float& localX, float& localY) const {
    // Inverts the bone's own matrix, so worldToLocal undoes localToWorld.
    float inverse = 1 / (a * d - b * c);
    float dx = fromX - worldX, dy = fromY - worldY;
    localX = (dx * d - dy * b) * inverse;
    localY = (dy * a - dx * c) * inverse;
}

void Bone::localToWorld(float localX, float localY, float& toX, float& toY) const {
    toX = a * localX + b * localY + worldX;
    toY = c * localX + d * localY + worldY;
}

}  // namespace spine
