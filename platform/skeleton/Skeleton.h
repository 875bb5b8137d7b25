#pragma once

#include <string>
#include <vector>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/Color.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Slot.h"

namespace spine {

// One posed instance of a SkeletonData: bones, slots, draw order, skin and colour. Bones and slots
// keep their addresses for the skeleton's life. A new skeleton is in its setup pose; call
// updateWorldTransform() before reading world positions.
class Skeleton {
public:
    explicit Skeleton(SkeletonData* data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    SkeletonData* getData() const { return data; }
    std::vector<Bone>& getBones() { return bones; }
    const std::vector<Bone>& getBones() const { return bones; }
    std::vector<Slot>& getSlots() { return slots; }
    // The slots in the order they are drawn (as many as there are slots).
    std::vector<Slot*>& getDrawOrder() { return drawOrder; }
    Color& getColor() { return color; }
    Skin* getSkin() const { return skin; }

    // Sets the skin of that name; an empty name or one the data lacks leaves the skeleton without a
    // skin and returns false.
    bool setSkin(const std::string& skinName);
    // Switching skins swaps the attachments that came from the old skin for the new skin's
    // attachments of the same names; with no old skin, slots take the new skin's setup attachments.
    void setSkin(Skin* newSkin);
    // The attachment of that name for the slot, from the skin and else from the default skin.
    Attachment* getAttachment(int slotIndex, const std::string& attachmentName) const;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void setDrawOrderToSetupPose();
    // slotIndices lists slot indices in drawing order; empty (or of the wrong size) means setup.
    void setDrawOrder(const std::vector<int>& slotIndices);
    void updateWorldTransform();

private:
    SkeletonData* data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Slot*> drawOrder;
    Skin* skin = nullptr;
    Color color;
};

}  // namespace spine
