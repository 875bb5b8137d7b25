/*
 * Builds a posed instance of shared skeleton data and keeps its active parts and draw order up to
 * date. The constructor creates bones, then slots, then constraints, each bound to earlier objects
 * by their index in the data, so every vector is reserved before filling and never grows
 * afterwards. Changing the skin switches slot attachments and then recomputes which bones and
 * constraints are active, which also rebuilds the update cache that updateWorldTransform() runs.
 * Setup-pose calls reset bones, constraints, slots and the draw order; the draw order holds
 * pointers into the slot vector.
 */
#include "platform/skeleton/Skeleton.h"

#include <algorithm>

namespace spine {

Skeleton::Skeleton(SkeletonData* data) : data(data) {
    // Reserved up front: bones and slots hold references to each other.
    bones.reserve(data->bones.size());
    for (const auto& boneData : data->bones) {
        // The parent is taken from bones already built, which works because the data lists parents
        // before children. Without the reserve above, a later emplace_back could reallocate and
        // leave the parent pointers dangling.
        Bone* parent = boneData->parent ? &bones[boneData->parent->index] : nullptr;
        bones.emplace_back(*boneData, parent);
    }
    slots.reserve(data->slots.size());
    for (const auto& slotData : data->slots) {
        slots.emplace_back(*slotData, bones[slotData->boneData->index], *this);
    }
    // Constraints come after bones and slots because they hold references to both. The active
    // parts and update cache need the constraints, and the draw order is only filled by the setup
    // pose.
    CreateConstraints();
    UpdateActiveParts();
    setToSetupPose();
}

bool Skeleton::setSkin(const std::string& skinName) {
    // An empty name never searches the data and counts as not found.
    Skin* found = skinName.empty() ? nullptr : data->findSkin(skinName);
    if (!found) {
        // Dropping to no skin leaves each slot showing whatever attachment it has; only the active
        // bones and constraints and the update order change.
        if (skin != nullptr) {
            skin = nullptr;
            UpdateActiveParts();
        }
        return false;
    }
    setSkin(found);
    return true;
}

void Skeleton::setSkin(Skin* newSkin) {
    if (newSkin == skin) return;
    // Only slots still showing the old skin's attachment are switched. A name that the new skin
    // lacks leaves that slot's attachment as it is. key.first is the slot index and key.second the
    // attachment name.
    if (newSkin && skin) {
        for (const auto& [key, attachment] : skin->getAttachments()) {
            Slot& slot = slots[key.first];
            if (slot.getAttachment() != attachment.get()) continue;
            if (Attachment* replacement = newSkin->getAttachment(key.first, key.second)) {
                slot.setAttachment(replacement);
            }
        }
    } else if (newSkin) {
        // With no old skin, each slot that has a setup attachment name takes the new skin's
        // attachment of that name, if the skin has one.
        for (Slot& slot : slots) {
            const SlotData& slotData = slot.getData();
            if (slotData.attachmentName.empty()) continue;
            if (Attachment* attachment =
                    newSkin->getAttachment(slotData.index, slotData.attachmentName)) {
                slot.setAttachment(attachment);
            }
        }
    }
    // With newSkin null, no attachment is touched; only the skin is cleared.
    skin = newSkin;
    UpdateActiveParts();
}

void Skeleton::UpdateActiveParts() {
    // Bones that don't need a skin are always active. A bone listed by the skin turns on together
    // with all of its ancestors, so the chain up to the root is posed.
    for (Bone& bone : bones) bone.setActive(!bone.getData().skinRequired);
    if (skin) {
        for (const BoneData* listed : skin->bones) {
            for (Bone* bone = &bones[listed->index]; bone; bone = bone->getParent()) {
                bone->setActive(true);
            }
        }
    }
    // A constraint counts as listed when it needs no skin or the current skin holds its data
    // pointer.
    const auto listed = [this](const ConstraintData& constraint) {
        return !constraint.skinRequired ||
               (skin && std::find(skin->constraints.begin(), skin->constraints.end(),
                                  &constraint) != skin->constraints.end());
    };
    // Bones are settled first because each constraint is active only while its target is.
    for (IkConstraint& constraint : ikConstraints) {
        constraint.setActive(constraint.getTarget().isActive() && listed(constraint.getData()));
    }
    for (TransformConstraint& constraint : transformConstraints) {
        constraint.setActive(constraint.getTarget().isActive() && listed(constraint.getData()));
    }
    for (PathConstraint& constraint : pathConstraints) {
        // A path constraint targets a slot, so the slot's bone decides.
        constraint.setActive(constraint.getTarget().getBone().isActive() &&
                             listed(constraint.getData()));
    }
    // Built last so the update order sees the final active flags.
    updateCache.build(*this);
}

Attachment* Skeleton::getAttachment(int slotIndex, const std::string& attachmentName) const {
    // The current skin has priority; the default skin is only the fallback.
    if (attachmentName.empty()) return nullptr;
    if (skin) {
        if (Attachment* attachment = skin->getAttachment(slotIndex, attachmentName)) {
            return attachment;
        }
    }
    return data->defaultSkin ? data->defaultSkin->getAttachment(slotIndex, attachmentName)
                             : nullptr;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones) bone.setToSetupPose();
    for (IkConstraint& constraint : ikConstraints) constraint.setToSetupPose();
    for (TransformConstraint& constraint : transformConstraints) constraint.setToSetupPose();
    for (PathConstraint& constraint : pathConstraints) constraint.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    setDrawOrderToSetupPose();
    for (Slot& slot : slots) slot.setToSetupPose();
}

void Skeleton::setDrawOrderToSetupPose() {
    // Rebuilds the pointer list in slot order, one pointer per slot.
    drawOrder.clear();
    for (Slot& slot : slots) drawOrder.push_back(&slot);
}

void Skeleton::setDrawOrder(const std::vector<int>& slotIndices) {
    // A list of any other length falls back to the setup order. For example, with three slots, {2,
    // 0, 1} draws slot 2 first.
    if (slotIndices.size() != slots.size()) {
        setDrawOrderToSetupPose();
        return;
    }
    for (size_t i = 0; i < slotIndices.size(); ++i) drawOrder[i] = &slots[slotIndices[i]];
}

void Skeleton::updateWorldTransform() {
    // Runs the order made by the latest UpdateActiveParts call.
    updateCache.run();
}

void Skeleton::CreateConstraints() {
    auto bonesOf = [this](const ConstraintData& constraint) {
        std::vector<Bone*> constrained;
        // Maps each of the data's bones to the skeleton bone at the same index.
        for (const BoneData* bone : constraint.bones) constrained.push_back(&bones[bone->index]);
        return constrained;
    };
    // Reserved up front: the update order holds their addresses.
    ikConstraints.reserve(data->ikConstraints.size());
    for (const auto& constraint : data->ikConstraints) {
        ikConstraints.emplace_back(*constraint, bonesOf(*constraint),
                                   bones[constraint->target->index]);
    }
    transformConstraints.reserve(data->transformConstraints.size());
    for (const auto& constraint : data->transformConstraints) {
        transformConstraints.emplace_back(*constraint, bonesOf(*constraint),
                                          bones[constraint->target->index]);
    }
    pathConstraints.reserve(data->pathConstraints.size());
    // Path constraints target slots, not bones, so the slots must already exist.
    for (const auto& constraint : data->pathConstraints) {
        pathConstraints.emplace_back(*constraint, bonesOf(*constraint),
                                     slots[constraint->target->index]);
    }
}

}  // namespace spine
