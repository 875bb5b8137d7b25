#pragma once

#include <string>
#include <vector>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/Color.h"
#include "platform/skeleton/IkConstraint.h"
#include "platform/skeleton/PathConstraint.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Slot.h"
#include "platform/skeleton/TransformConstraint.h"
#include "platform/skeleton/UpdateCache.h"

namespace spine {

// One posed instance of a SkeletonData: bones, slots, constraints, draw order, skin and colour.
// Bones, slots and constraints keep their addresses for the skeleton's life. A new skeleton is in
// its setup pose; call updateWorldTransform() before reading world positions.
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
    // In the data's order; the world transform applies them in their update order.
    std::vector<IkConstraint>& getIkConstraints() { return ikConstraints; }
    std::vector<TransformConstraint>& getTransformConstraints() { return transformConstraints; }
    std::vector<PathConstraint>& getPathConstraints() { return pathConstraints; }
    const UpdateCache& getUpdateCache() const { return updateCache; }
    Skin* getSkin() const { return skin; }

    // Sets the skin of that name; an empty name or one the data lacks leaves the skeleton without a
    // skin and returns false.
    bool setSkin(const std::string& skinName);
    // Switching skins swaps the attachments that came from the old skin for the new skin's
    // attachments of the same names; with no old skin, slots take the new skin's setup attachments.
    // The bones and constraints that only skins use become active as the new skin lists them, and
    // the update order is made again.
    void setSkin(Skin* newSkin);
    // The attachment of that name for the slot, from the skin and else from the default skin.
    Attachment* getAttachment(int slotIndex, const std::string& attachmentName) const;

    void setToSetupPose();
    // Bones and constraints.
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void setDrawOrderToSetupPose();
    // slotIndices lists slot indices in drawing order; empty (or of the wrong size) means setup.
    void setDrawOrder(const std::vector<int>& slotIndices);
    // Poses every bone from its local pose and applies the constraints, in the update order.
    void updateWorldTransform();

private:
    void CreateConstraints();
    // Sets which bones and constraints take part under the current skin, then orders them.
    void UpdateActiveParts();

    SkeletonData* data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Slot*> drawOrder;
    std::vector<IkConstraint> ikConstraints;
    std::vector<TransformConstraint> transformConstraints;
    std::vector<PathConstraint> pathConstraints;
    UpdateCache updateCache;
    Skin* skin = nullptr;
    Color color;
};

}  // namespace spine
