/*
 * Moves a constraint's bones toward its target bone, weighted by the four mixes. World constraints
 * edit each bone's world matrix directly through Axes and write it back with setWorld. Local ones
 * read applied local values, blend them and recompose the world transform. Relative mode adds the
 * target's values plus offsets to each bone's own; absolute mode moves each bone part way from its
 * value to the target's.
 */
#include "platform/skeleton/TransformConstraint.h"

#include <cmath>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/SkeletonMath.h"

namespace spine {

namespace {

// Axis lengths at or below this are left unscaled, since the factor divides by them.
constexpr float kEpsilon = 0.00001f;

// The world matrix of a bone as its two axes: x is the column (a, c), y the column (b, d).
struct Axes {
    float a, b, c, d;

    float AngleX() const { return std::atan2(c, a); }
    float AngleY() const { return std::atan2(d, b); }
    float LengthX() const { return std::sqrt(a * a + c * c); }
    float LengthY() const { return std::sqrt(b * b + d * d); }
    // Multiplies by a rotation on the left, turning both axes by the same angle, so their lengths
    // and the angle between them are kept.
    void Rotate(float radians) {
        const float cosine = std::cos(radians), sine = std::sin(radians);
        *this = {cosine * a - sine * c, cosine * b - sine * d, sine * a + cosine * c,
                 sine * b + cosine * d};
    }
    void ScaleX(float factor) {
        a *= factor;
        c *= factor;
    }
    void ScaleY(float factor) {
        b *= factor;
        d *= factor;
    }
    // Points the y axis at angle, keeping its length.
    void SetAngleY(float radians) {
        const float length = LengthY();
        b = std::cos(radians) * length;
        d = std::sin(radians) * length;
    }
};

Axes AxesOf(const Bone& bone) {
    return {bone.getA(), bone.getB(), bone.getC(), bone.getD()};
}

}  // namespace

TransformConstraint::TransformConstraint(TransformConstraintData& data, std::vector<Bone*> bones,
                                         Bone& target)
    : data(data), bones(std::move(bones)), target(target) {
    // The mixes start from the data's values, not from the fields' defaults of 1.
    setToSetupPose();
}

void TransformConstraint::setToSetupPose() {
    rotateMix = data.rotateMix;
    translateMix = data.translateMix;
    scaleMix = data.scaleMix;
    shearMix = data.shearMix;
}

void TransformConstraint::update() {
    if (data.local) {
        ApplyLocal();
    } else {
        ApplyWorld();
    }
}

void TransformConstraint::ApplyWorld() {
    const Axes from = AxesOf(target);
    // A mirrored target turns the other way.
    const bool mirrored = from.a * from.d - from.b * from.c < 0;
    const float offsetRotation =
        (mirrored ? -data.offsetRotation : data.offsetRotation) * kDegreesToRadians;
    const float offsetShearY =
        (mirrored ? -data.offsetShearY : data.offsetShearY) * kDegreesToRadians;
    float offsetX, offsetY;
    // The offset is a point in the target's local space, taken to world space once and shared by
    // every bone.
    target.localToWorld(data.offsetX, data.offsetY, offsetX, offsetY);
    // The target's shear: how far its y axis is from a right angle to its x axis.
    const float targetShear = WrapRadians(from.AngleY() - from.AngleX() - kPi / 2);

    for (Bone* bone : bones) {
        Axes to = AxesOf(*bone);
        float x = bone->getWorldX(), y = bone->getWorldY();
        if (rotateMix != 0) {
            // Relative adds the target's world angle to the bone's; absolute turns by the
            // difference, so rotateMix 1 lines the bone's x axis up with the target's, the shorter
            // way.
            const float turn = data.relative ? from.AngleX() + offsetRotation
                                             : from.AngleX() - to.AngleX() + offsetRotation;
            to.Rotate(WrapRadians(turn) * rotateMix);
        }
        if (translateMix != 0) {
            if (data.relative) {
                x += offsetX * translateMix;
                y += offsetY * translateMix;
            } else {
                // Moves part way toward the offset point: at mix 0.5, x 0 and a point at 10 give
                // 5.
                x += (offsetX - x) * translateMix;
                y += (offsetY - y) * translateMix;
            }
        }
        if (scaleMix != 0) {
            if (data.relative) {
                // The factor is 1 plus the target's scale beyond 1: target length 2, offset 0 and
                // mix 0.5 give 1.5.
                to.ScaleX((from.LengthX() - 1 + data.offsetScaleX) * scaleMix + 1);
                to.ScaleY((from.LengthY() - 1 + data.offsetScaleY) * scaleMix + 1);
            } else {
                const float lengthX = to.LengthX(), lengthY = to.LengthY();
                if (lengthX > kEpsilon) {
                    to.ScaleX(
                        (lengthX + (from.LengthX() - lengthX + data.offsetScaleX) * scaleMix) /
                        lengthX);
                }
                if (lengthY > kEpsilon) {
                    to.ScaleY(
                        (lengthY + (from.LengthY() - lengthY + data.offsetScaleY) * scaleMix) /
                        lengthY);
                }
            }
        }
        if (shearMix != 0) {
            // The rotation above turned both axes together, so this shear is the bone's shear
            // before it.
            const float shear = to.AngleY() - to.AngleX() - kPi / 2;
            const float change = data.relative ? targetShear + offsetShearY
                                               : WrapRadians(targetShear - shear) + offsetShearY;
            // Only the y axis turns, so the shear changes while x keeps the rotation set above.
            to.SetAngleY(to.AngleY() + change * shearMix);
        }
        bone->setWorld(to.a, to.b, to.c, to.d, x, y);
    }
}

void TransformConstraint::ApplyLocal() {
    // The target's applied values are brought up to date before any bone reads them.
    target.updateAppliedTransform();
    for (Bone* bone : bones) {
        bone->updateAppliedTransform();
        float rotation = bone->arotation, x = bone->ax, y = bone->ay;
        float scaleX = bone->ascaleX, scaleY = bone->ascaleY, shearY = bone->ashearY;
        if (data.relative) {
            rotation += (target.arotation + data.offsetRotation) * rotateMix;
            x += (target.ax + data.offsetX) * translateMix;
            y += (target.ay + data.offsetY) * translateMix;
            scaleX *= (target.ascaleX - 1 + data.offsetScaleX) * scaleMix + 1;
            scaleY *= (target.ascaleY - 1 + data.offsetScaleY) * scaleMix + 1;
            shearY += (target.ashearY + data.offsetShearY) * shearMix;
        } else {
            // Absolute rotation and shear turn the shorter way: 170 toward -170 at mix 1 adds 20.
            rotation += WrapDegrees(target.arotation - rotation + data.offsetRotation) * rotateMix;
            x += (target.ax - x + data.offsetX) * translateMix;
            y += (target.ay - y + data.offsetY) * translateMix;
            scaleX += (target.ascaleX - scaleX + data.offsetScaleX) * scaleMix;
            scaleY += (target.ascaleY - scaleY + data.offsetScaleY) * scaleMix;
            shearY += WrapDegrees(target.ashearY - shearY + data.offsetShearY) * shearMix;
        }
        // Shear x is kept from the bone's own pose, since the constraint has no shear x.
        bone->updateWorldTransformWith(x, y, rotation, scaleX, scaleY, bone->ashearX, shearY);
    }
}

}  // namespace spine
