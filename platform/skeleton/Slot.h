#pragma once

#include "platform/skeleton/Color.h"
#include "platform/skeleton/SlotData.h"

namespace spine {

class Attachment;
class Bone;
class Skeleton;

// A slot of a skeleton: the attachment it shows now and its colour.
class Slot {
public:
    Slot(SlotData& data, Bone& bone, Skeleton& skeleton)
        : data(data), bone(bone), skeleton(skeleton), color(data.color) {}

    SlotData& getData() const { return data; }
    Bone& getBone() const { return bone; }
    Skeleton& getSkeleton() const { return skeleton; }
    Color& getColor() { return color; }
    const Color& getColor() const { return color; }
    Attachment* getAttachment() const { return attachment; }
    void setAttachment(Attachment* newAttachment) { attachment = newAttachment; }

private:
    SlotData& data;
    Bone& bone;
    Skeleton& skeleton;
    Color color;
    Attachment* attachment = nullptr;
};

}  // namespace spine
