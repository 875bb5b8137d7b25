/*
 * Stores one property's keys and poses the skeleton from them. Continuous kinds keep their numbers
 * in one flat array, ValuesPerFrame floats per key, and Sample interpolates between the key at or
 * before a time and the next one. Attachment and draw-order kinds keep one name or order per key
 * and are stepped. A blend calls resetToSetup first and then apply, which adds the weighted change
 * from setup, so alpha 1 lands exactly on the keyed pose.
 */
#include "platform/skeleton/Timeline.h"

#include <cmath>
#include <utility>

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonMath.h"

namespace spine {

Timeline::Timeline(Kind kind, int target) : kind(kind), target(target) {}

// Translate, scale and shear fall to the default of two; the discrete kinds store no values.
int Timeline::ValuesPerFrame() const {
    switch (kind) {
        case Kind::Rotate:
            return 1;
        case Kind::Color:
            return 4;
        case Kind::TwoColor:
            return 7;
        default:
            return 2;
    }
}

// values grows by one frame per key, so values[frame * count] lines up with key number frame.
void Timeline::addFrame(float time, const float* frameValues, const Curve& curve) {
    keys.add(time, curve);
    values.insert(values.end(), frameValues, frameValues + ValuesPerFrame());
}

void Timeline::addAttachmentFrame(float time, const std::string& attachmentName) {
    // Stepped, so a name or draw order holds until the next key.
    keys.add(time, Curve::Stepped());
    attachmentNames.push_back(attachmentName);
}

void Timeline::addDrawOrderFrame(float time, std::vector<int> drawOrder) {
    keys.add(time, Curve::Stepped());
    drawOrders.push_back(std::move(drawOrder));
}

bool Timeline::Sample(float time, float* out) const {
    const int frame = keys.frameAt(time);
    if (frame < 0) return false;
    const int count = ValuesPerFrame();
    const float* current = &values[frame * count];
    // At the last key there is no next frame, so next is current and the value holds.
    const float* next = keys.isLast(frame) ? current : current + count;
    const float percent = keys.progress(frame, time);
    for (int i = 0; i < count; ++i) {
        float change = next[i] - current[i];
        // Rotations take the shorter way: keys at 170 and -170 differ by -340, wrapped to 20, so
        // halfway gives 180 rather than 0.
        if (kind == Kind::Rotate) change = WrapDegrees(change);
        out[i] = current[i] + change * percent;
    }
    return true;
}

void Timeline::resetToSetup(Skeleton& skeleton) const {
    if (kind == Kind::DrawOrder) {
        skeleton.setDrawOrderToSetupPose();
        return;
    }
    // Colour and attachment targets are slot indices; the other kinds index bones.
    if (kind == Kind::Color || kind == Kind::TwoColor || kind == Kind::Attachment) {
        ResetSlot(skeleton.getSlots()[target]);
        return;
    }
    Bone& bone = skeleton.getBones()[target];
    const BoneData& setup = bone.getData();
    switch (kind) {
        case Kind::Rotate:
            bone.rotation = setup.rotation;
            break;
        case Kind::Translate:
            bone.x = setup.x;
            bone.y = setup.y;
            break;
        case Kind::Scale:
            bone.scaleX = setup.scaleX;
            bone.scaleY = setup.scaleY;
            break;
        default:
            bone.shearX = setup.shearX;
            bone.shearY = setup.shearY;
            break;
    }
}

void Timeline::ResetSlot(Slot& slot) const {
    const SlotData& setup = slot.getData();
    switch (kind) {
        case Kind::TwoColor:
            // A two-colour timeline also restores the dark colour, then falls through to the light
            // one.
            slot.getDarkColor() = setup.darkColor;
            [[fallthrough]];
        case Kind::Color:
            slot.getColor() = setup.color;
            break;
        default:
            slot.setAttachment(slot.getSkeleton().getAttachment(setup.index, setup.attachmentName));
            break;
    }
}

void Timeline::ApplySlotColors(Slot& slot, const float* sample, float alpha) const {
    const SlotData& setup = slot.getData();
    Color& color = slot.getColor();
    // Adds the keyed colour's difference from setup, weighted: after a reset, alpha 1 gives the
    // sample itself and alpha 0.5 lands halfway.
    color.r += (sample[0] - setup.color.r) * alpha;
    color.g += (sample[1] - setup.color.g) * alpha;
    color.b += (sample[2] - setup.color.b) * alpha;
    color.a += (sample[3] - setup.color.a) * alpha;
    // The dark colour's alpha is left as it is; only its r, g and b are keyed.
    if (kind != Kind::TwoColor) return;
    Color& dark = slot.getDarkColor();
    dark.r += (sample[4] - setup.darkColor.r) * alpha;
    dark.g += (sample[5] - setup.darkColor.g) * alpha;
    dark.b += (sample[6] - setup.darkColor.b) * alpha;
}

void Timeline::apply(Skeleton& skeleton, float time, float alpha) const {
    if (kind == Kind::Attachment || kind == Kind::DrawOrder) {
        const int frame = keys.frameAt(time);
        if (frame < 0) return;
        if (kind == Kind::DrawOrder) {
            skeleton.setDrawOrder(drawOrders[frame]);
        } else {
            const std::string& name = attachmentNames[frame];
            // An empty name clears the slot instead of looking up an attachment.
            skeleton.getSlots()[target].setAttachment(
                name.empty() ? nullptr : skeleton.getAttachment(target, name));
        }
        return;
    }
    float sample[7];
    // Rotate keys reach bones only through rotationAt and the animation state, so apply leaves
    // them.
    if (kind == Kind::Rotate || !Sample(time, sample)) return;
    if (kind == Kind::Color || kind == Kind::TwoColor) {
        ApplySlotColors(skeleton.getSlots()[target], sample, alpha);
        return;
    }
    Bone& bone = skeleton.getBones()[target];
    const BoneData& setup = bone.getData();
    switch (kind) {
        case Kind::Translate:
            bone.x += sample[0] * alpha;
            bone.y += sample[1] * alpha;
            break;
        case Kind::Scale:
            // Scale keys are factors: with setup 2, key 1.5 and alpha 1, scaleX after a reset
            // becomes 2 + 2 * 0.5 = 3.
            bone.scaleX += setup.scaleX * (sample[0] - 1) * alpha;
            bone.scaleY += setup.scaleY * (sample[1] - 1) * alpha;
            break;
        default:
            bone.shearX += sample[0] * alpha;
            bone.shearY += sample[1] * alpha;
            break;
    }
}

bool Timeline::rotationAt(float time, float& degrees) const {
    if (!Sample(time, &degrees)) return false;
    // Keys may lie outside -180 to 180, and interpolation can carry the value past that range, so
    // the result is wrapped once more.
    degrees = WrapDegrees(degrees);
    return true;
}

}  // namespace spine
