#pragma once

#include <string>
#include <vector>

#include "platform/skeleton/Curve.h"
#include "platform/skeleton/KeyTimes.h"

namespace spine {

class Skeleton;
class Slot;

// The keys of one animated property. Bone keys are relative to the bone's setup pose (an angle
// added to the rotation, an offset added to the position, factors of the scale, angles added to the
// shear); colour keys are absolute. Keys must be added in ascending time.
//
// Applying works in two steps so poses of several animations can be blended: resetToSetup() puts
// the property back to its setup value, then apply() adds the animation's change at a time,
// weighted by alpha. Attachment and draw-order keys cannot be blended: apply() sets them. Rotations
// do not add up across a blend (two turns half a circle apart have no one middle): their keys are
// read through rotationAt() and the animation state mixes them.
class Timeline {
public:
    enum class Kind { Rotate, Translate, Scale, Shear, Color, TwoColor, Attachment, DrawOrder };

    // target is the bone index (bone kinds), the slot index (colours, attachment), unused (draw
    // order).
    Timeline(Kind kind, int target);

    Kind getKind() const { return kind; }
    int getTarget() const { return target; }
    size_t getFrameCount() const { return keys.size(); }
    float getLastTime() const { return keys.last(); }

    // values holds 1 (rotate), 2 (translate, scale, shear), 4 (colour: r, g, b, a) or 7 (two
    // colours: the colour, then the dark colour's r, g, b) floats.
    void addFrame(float time, const float* values, const Curve& curve);
    // An empty name clears the slot.
    void addAttachmentFrame(float time, const std::string& attachmentName);
    // drawOrder lists slot indices in drawing order; empty means the setup order.
    void addDrawOrderFrame(float time, std::vector<int> drawOrder);

    bool isDiscrete() const { return kind == Kind::Attachment || kind == Kind::DrawOrder; }
    void resetToSetup(Skeleton& skeleton) const;
    // Every kind but Rotate.
    void apply(Skeleton& skeleton, float time, float alpha) const;
    // A Rotate timeline's turn from the setup rotation at time, within -180 to 180 degrees. False
    // before the first key.
    bool rotationAt(float time, float& degrees) const;

private:
    int ValuesPerFrame() const;
    void ResetSlot(Slot& slot) const;
    void ApplySlotColors(Slot& slot, const float* sample, float alpha) const;
    // Interpolates the keys' values at time into out. Returns false before the first key.
    bool Sample(float time, float* out) const;

    Kind kind;
    int target;
    KeyTimes keys;
    std::vector<float> values;
    std::vector<std::string> attachmentNames;
    std::vector<std::vector<int>> drawOrders;
};

}  // namespace spine
