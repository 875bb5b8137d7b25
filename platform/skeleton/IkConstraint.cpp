#include "platform/skeleton/IkConstraint.h"

#include <cmath>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/SkeletonMath.h"

namespace spine {

namespace {

constexpr float kEpsilon = 0.0001f;

// The world point in the frame a bone's local pose is measured in: its parent's space, or for
// bones that do not inherit rotation, world axes through the parent's position.
void ToPoseFrame(const Bone& bone, float worldX, float worldY, float& x, float& y) {
    const Bone* parent = bone.getParent();
    if (!parent) {
        x = worldX;
        y = worldY;
        return;
    }
    switch (bone.getData().transformMode) {
        case TransformMode::Normal:
            parent->worldToLocal(worldX, worldY, x, y);
            return;
        case TransformMode::NoScale:
        case TransformMode::NoScaleOrReflection: {
            // Rotation is inherited, scale is not.
            float turn = -parent->getWorldRotationX();
            float dx = worldX - parent->getWorldX(), dy = worldY - parent->getWorldY();
            x = dx * CosDeg(turn) - dy * SinDeg(turn);
            y = dx * SinDeg(turn) + dy * CosDeg(turn);
            return;
        }
        default:
            x = worldX - parent->getWorldX();
            y = worldY - parent->getWorldY();
            return;
    }
}

// Eases a distance towards the chain's reach: unchanged up to softness short of it, then bending
// smoothly onto the reach, which the result never passes.
float Soften(float distance, float reach, float softness) {
    float over = distance - (reach - softness);
    if (softness <= 0 || over <= 0) return distance;
    if (over >= 2 * softness) return reach;
    return reach - softness + over - over * over / (4 * softness);
}

// Where the child's tip lies in the parent's unrotated frame, for the child's axis at angle
// (radians) in the parent's space: the child's offset plus its length along the axis, both scaled
// by the parent.
void TipOf(float angle, float childX, float childY, float length, float scaleX, float scaleY,
           float& x, float& y) {
    x = scaleX * (childX + length * std::cos(angle));
    y = scaleY * (childY + length * std::sin(angle));
}

// The angle (radians) between the child's offset and its axis that puts the tip at distance from
// the parent, for a parent whose scale differs by axis: the tip's distance then is no simple
// function of the angle, so the angle is searched for. bend is 1 or -1.
float SearchBend(float distance, float childX, float childY, float length, float scaleX,
                 float scaleY, float bend) {
    const float offsetAngle = std::atan2(childY, childX);
    auto error = [&](float turn) {
        float x, y;
        TipOf(offsetAngle + bend * turn, childX, childY, length, scaleX, scaleY, x, y);
        return std::sqrt(x * x + y * y) - distance;
    };
    // From straight (longest) to folded (shortest): find where the tip's distance crosses the
    // target's, else settle on the closest.
    constexpr int kSteps = 32;
    float best = 0, bestError = std::fabs(error(0)), previous = error(0);
    for (int step = 1; step <= kSteps; ++step) {
        float turn = kPi * step / kSteps;
        float current = error(turn);
        if ((previous > 0) != (current > 0)) {
            float low = kPi * (step - 1) / kSteps, high = turn;
            for (int halving = 0; halving < 24; ++halving) {
                float middle = (low + high) / 2;
                if ((error(middle) > 0) == (previous > 0)) {
                    low = middle;
                } else {
                    high = middle;
                }
            }
            return bend * (low + high) / 2;
        }
        if (std::fabs(current) < bestError) {
            bestError = std::fabs(current);
            best = turn;
        }
        previous = current;
    }
    return bend * best;
}

}  // namespace

IkConstraint::IkConstraint(IkConstraintData& data, std::vector<Bone*> bones, Bone& target)
    : data(data), bones(std::move(bones)), target(target) {
    setToSetupPose();
}

void IkConstraint::setToSetupPose() {
    mix = data.mix;
    softness = data.softness;
    bendDirection = data.bendDirection;
    compress = data.compress;
    stretch = data.stretch;
}

void IkConstraint::update() {
    if (bones.size() == 1) {
        apply(*bones[0], target.getWorldX(), target.getWorldY(), compress, stretch, data.uniform,
              mix);
    } else if (bones.size() == 2) {
        apply(*bones[0], *bones[1], target.getWorldX(), target.getWorldY(), bendDirection, stretch,
              softness, mix);
    }
}

void IkConstraint::apply(Bone& bone, float targetX, float targetY, bool compress, bool stretch,
                         bool uniform, float alpha) {
    if (alpha == 0) return;
    bone.updateAppliedTransform();
    float x, y;
    ToPoseFrame(bone, targetX, targetY, x, y);
    x -= bone.ax;
    y -= bone.ay;
    float turn = std::atan2(y, x) * kRadiansToDegrees - bone.ashearX - bone.arotation;
    if (bone.ascaleX < 0) turn += 180;
    turn = WrapDegrees(turn);

    float scaleX = bone.ascaleX, scaleY = bone.ascaleY;
    const float length = std::fabs(bone.getData().length * scaleX);
    if ((compress || stretch) && length > kEpsilon) {
        const float distance = std::sqrt(x * x + y * y);
        if ((compress && distance < length) || (stretch && distance > length)) {
            const float factor = (distance / length - 1) * alpha + 1;
            scaleX *= factor;
            if (uniform) scaleY *= factor;
        }
    }
    bone.updateWorldTransformWith(bone.ax, bone.ay, bone.arotation + turn * alpha, scaleX, scaleY,
                                  bone.ashearX, bone.ashearY);
}

void IkConstraint::apply(Bone& parent, Bone& child, float targetX, float targetY, int bendDirection,
                         bool stretch, float softness, float alpha) {
    if (alpha == 0) {
        child.updateWorldTransform();
        return;
    }
    parent.updateAppliedTransform();
    child.updateAppliedTransform();
    const float childX = child.ax, childY = child.ay;
    const float offset = std::sqrt(childX * childX + childY * childY);
    if (offset < kEpsilon) {
        // The child sits on the parent's origin: only the parent can aim.
        apply(parent, targetX, targetY, false, stretch, false, alpha);
        child.updateWorldTransformWith(childX, childY, child.arotation, child.ascaleX,
                                       child.ascaleY, child.ashearX, child.ashearY);
        return;
    }

    // Solve in the frame the parent's pose is measured in, from the parent's origin. The parent's
    // shear is dropped so its frame is its rotation times its scale.
    float x, y;
    ToPoseFrame(parent, targetX, targetY, x, y);
    x -= parent.ax;
    y -= parent.ay;
    float scaleX = parent.ascaleX, scaleY = parent.ascaleY;
    float length = child.getData().length * child.ascaleX;
    float axisFlip = 0;
    if (length < 0) {
        length = -length;
        axisFlip = kPi;
    }

    const bool uniform = std::fabs(std::fabs(scaleX) - std::fabs(scaleY)) <= kEpsilon;
    const float reach = std::fabs(scaleX) * (offset + length);
    float distance = std::sqrt(x * x + y * y);
    if (uniform && distance > kEpsilon) {
        const float softened = Soften(distance, reach, softness);
        x *= softened / distance;
        y *= softened / distance;
        distance = softened;
    }
    // A mirrored parent mirrors the bend; keep it bending the way the artist set.
    const float bend = scaleX * scaleY < 0 ? -bendDirection : bendDirection;
    float turn;
    if (uniform) {
        const float scale = std::fabs(scaleX);
        float cosine = (distance * distance / (scale * scale) - offset * offset - length * length) /
                       (2 * offset * length);
        if (cosine > 1) {
            cosine = 1;
            if (stretch && reach > kEpsilon) scaleX *= (distance / reach - 1) * alpha + 1;
        } else if (cosine < -1) {
            cosine = -1;
        }
        turn = bend * std::acos(cosine);
    } else {
        turn = SearchBend(distance, childX, childY, length, scaleX, scaleY, bend);
    }

    const float childAngle = std::atan2(childY, childX) + turn;
    float tipX, tipY;
    TipOf(childAngle, childX, childY, length, scaleX, scaleY, tipX, tipY);
    const float parentRotation = (std::atan2(y, x) - std::atan2(tipY, tipX)) * kRadiansToDegrees;
    const float parentTurn = WrapDegrees(parentRotation - parent.arotation);
    parent.updateWorldTransformWith(parent.ax, parent.ay, parent.arotation + parentTurn * alpha,
                                    scaleX, parent.ascaleY, 0, 0);

    const float childRotation = (childAngle - axisFlip) * kRadiansToDegrees - child.ashearX;
    const float childTurn = WrapDegrees(childRotation - child.arotation);
    child.updateWorldTransformWith(childX, childY, child.arotation + childTurn * alpha,
                                   child.ascaleX, child.ascaleY, child.ashearX, child.ashearY);
}

}  // namespace spine
