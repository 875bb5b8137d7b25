/*
 * Places a chain of bones along the path its target slot shows. update works out the spacing
 * between successive positions and asks the sampler for an (x, y, angle) triple per position. It
 * then moves each bone toward its triple by translateMix, turns it toward the next by rotateMix,
 * and writes the world transform directly. Bones' world transforms must be current before update.
 */
#include "platform/skeleton/PathConstraint.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/PathAttachment.h"
#include "platform/skeleton/SkeletonMath.h"
#include "platform/skeleton/Slot.h"

namespace spine {

namespace {

constexpr float kEpsilon = 0.00001f;

}  // namespace

PathConstraint::PathConstraint(PathConstraintData& data, std::vector<Bone*> bones, Slot& target)
    : data(data), bones(std::move(bones)), target(target) {
    setToSetupPose();
}

void PathConstraint::setToSetupPose() {
    position = data.position;
    spacing = data.spacing;
    rotateMix = data.rotateMix;
    translateMix = data.translateMix;
}

void PathConstraint::ComputeSpaces(size_t positionCount, bool scaleBones) {
    // spaces[0] stays 0, so the first position sits at position itself.
    spaces.assign(positionCount, 0);
    boneLengths.assign(scaleBones ? bones.size() : 0, 0);
    for (size_t i = 0; i + 1 < positionCount; ++i) {
        const Bone& bone = *bones[i];
        const float setupLength = bone.getData().length;
        // The world length scales the setup length by the length of the bone's x axis: a length of
        // 10 with a 2 and c 0 gives 20.
        const float worldLength = setupLength * std::hypot(bone.getA(), bone.getC());
        if (scaleBones) boneLengths[i] = worldLength;
        if (data.spacingMode == SpacingMode::Percent) {
            spaces[i + 1] = spacing;
        } else if (setupLength >= kEpsilon) {
            // Spacing follows the bone's world scale, as its length does.
            const float gap =
                data.spacingMode == SpacingMode::Length ? setupLength + spacing : spacing;
            // In Length mode, a setup length of 10, a spacing of 2 and a world scale of 2 give 24.
            // A bone shorter than kEpsilon keeps a space of 0.
            spaces[i + 1] = gap * worldLength / setupLength;
        }
    }
}

void PathConstraint::update() {
    Attachment* attachment = target.getAttachment();
    if (!attachment || attachment->getType() != AttachmentType::Path) return;
    // With both mixes at 0 nothing would move, so sampling is skipped.
    if (rotateMix == 0 && translateMix == 0) return;
    const auto& path = static_cast<const PathAttachment&>(*attachment);

    const bool tangents = data.rotateMode == RotateMode::Tangent;
    const bool scaleBones = data.rotateMode == RotateMode::ChainScale;
    // Chains aim each bone at the next position, so the last bone needs one more.
    const size_t positionCount = tangents ? bones.size() : bones.size() + 1;
    ComputeSpaces(positionCount, scaleBones);
    sampler.sample(path, target, spaces, position, data.positionMode == PositionMode::Percent,
                   data.spacingMode == SpacingMode::Percent, positions);

    float offsetRotation = data.offsetRotation * kDegreesToRadians;
    const Bone& slotBone = target.getBone();
    // A negative determinant means the slot bone is mirrored, which reverses the sense of the
    // offset.
    if (slotBone.getA() * slotBone.getD() - slotBone.getB() * slotBone.getC() < 0) {
        offsetRotation = -offsetRotation;
    }
    // A plain chain starts each bone at the previous bone's tip, wherever its length puts it.
    const bool tipToTip = offsetRotation == 0 && data.rotateMode == RotateMode::Chain;

    float boneX = positions[0], boneY = positions[1];
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& bone = *bones[i];
        float a = bone.getA(), b = bone.getB(), c = bone.getC(), d = bone.getD();
        // The bone moves only translateMix of the way, while boneX tracks the full path position
        // for the next bone.
        const float x = bone.getWorldX() + (boneX - bone.getWorldX()) * translateMix;
        const float y = bone.getWorldY() + (boneY - bone.getWorldY()) * translateMix;
        // A tangent-following last bone has no next position; it stays where it is placed.
        const float* next = &positions[std::min(i + 1, positionCount - 1) * 3];
        const float dx = next[0] - boneX, dy = next[1] - boneY;
        if (scaleBones && boneLengths[i] >= kEpsilon) {
            // With a world length of 10 and a distance of 15, rotateMix 1 gives 1.5 and rotateMix
            // 0.5 gives 1.25; only the x axis stretches.
            const float factor = (std::hypot(dx, dy) / boneLengths[i] - 1) * rotateMix + 1;
            a *= factor;
            c *= factor;
        }
        boneX = next[0];
        boneY = next[1];
        if (rotateMix > 0) {
            float direction;
            if (tangents) {
                direction = positions[i * 3 + 2];
            } else if (spaces[i + 1] < kEpsilon) {
                direction = next[2];
            } else {
                direction = std::atan2(dy, dx);
            }
            // turn is the angle from the bone's current x axis to the wanted direction.
            float turn = direction - std::atan2(c, a);
            if (tipToTip) {
                const float cosine = std::cos(turn), sine = std::sin(turn);
                const float length = bone.getData().length;
                // The next bone starts where this bone's tip lands once turned, blended with the
                // path position by rotateMix.
                boneX += (length * (cosine * a - sine * c) - dx) * rotateMix;
                boneY += (length * (sine * a + cosine * c) - dy) * rotateMix;
            } else {
                turn += offsetRotation;
            }
            // The turn is wrapped before it is scaled by rotateMix.
            turn = WrapRadians(turn) * rotateMix;
            const float cosine = std::cos(turn), sine = std::sin(turn);
            // Rotating both matrix columns keeps the bone's scale and shear.
            const float ra = cosine * a - sine * c, rb = cosine * b - sine * d;
            const float rc = sine * a + cosine * c, rd = sine * b + cosine * d;
            a = ra;
            b = rb;
            c = rc;
            d = rd;
        }
        bone.setWorld(a, b, c, d, x, y);
    }
}

}  // namespace spine
