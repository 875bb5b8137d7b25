#pragma once

#include <vector>

#include "platform/skeleton/Color.h"
#include "platform/skeleton/SlotData.h"

namespace spine {

class Attachment;
class Bone;
class Skeleton;

// A slot of a skeleton: the attachment it shows now, its colours and the deform offsets that move
// the vertices of that attachment.
class Slot {
public:
    Slot(SlotData& data, Bone& bone, Skeleton& skeleton)
        : data(data),
          bone(bone),
          skeleton(skeleton),
          color(data.color),
          darkColor(data.darkColor) {}

    SlotData& getData() const { return data; }
    Bone& getBone() const { return bone; }
    Skeleton& getSkeleton() const { return skeleton; }
    Color& getColor() { return color; }
    const Color& getColor() const { return color; }
    // Black unless the slot is a two-colour slot.
    Color& getDarkColor() { return darkColor; }
    const Color& getDarkColor() const { return darkColor; }
    bool hasDarkColor() const { return data.hasDarkColor; }
    Attachment* getAttachment() const { return attachment; }
    // A new attachment drops the deform offsets of the old one.
    void setAttachment(Attachment* newAttachment);

    // Offsets for the local vertices of the attachment's deform attachment; empty when undeformed.
    std::vector<float>& getDeform() { return deform; }
    const std::vector<float>& getDeform() const { return deform; }

    // The setup colours and attachment, without deform.
    void setToSetupPose();

private:
    SlotData& data;
    Bone& bone;
    Skeleton& skeleton;
    Color color;
    Color darkColor;
    Attachment* attachment = nullptr;
    std::vector<float> deform;
};

}  // namespace spine
