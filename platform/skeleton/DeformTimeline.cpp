/*
 * Holds one offset vector per key. When applied, it adds the interpolated offsets into the slot's
 * deform list, which is looked up again from the skeleton on each call, so a slot showing another
 * attachment is left alone.
 */
#include "platform/skeleton/DeformTimeline.h"

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/VertexAttachment.h"

namespace spine {

DeformTimeline::DeformTimeline(int slotIndex, const VertexAttachment& attachment)
    : slotIndex(slotIndex), attachment(attachment) {}

void DeformTimeline::addFrame(float time, std::vector<float> offsets, const Curve& curve) {
    keys.add(time, curve);
    frames.push_back(std::move(offsets));
}

std::vector<float>* DeformTimeline::TargetDeform(Skeleton& skeleton) const {
    Slot& slot = skeleton.getSlots()[slotIndex];
    const auto* shown = dynamic_cast<const VertexAttachment*>(slot.getAttachment());
    // Matches through getDeformAttachment, so a mesh whose deform attachment is this one also
    // takes the keys. An empty slot gives null.
    return shown && shown->getDeformAttachment() == &attachment ? &slot.getDeform() : nullptr;
}

void DeformTimeline::resetToSetup(Skeleton& skeleton) const {
    if (std::vector<float>* deform = TargetDeform(skeleton)) deform->clear();
}

void DeformTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    std::vector<float>* deform = TargetDeform(skeleton);
    if (deform == nullptr) return;
    const int frame = keys.frameAt(time);
    if (frame < 0) return;
    const size_t length = attachment.getDeformLength();
    // Growing the list fills new entries with zero, so the += below starts from the setup shape
    // after resetToSetup has cleared it.
    deform->resize(length, 0.0f);
    const std::vector<float>& current = frames[frame];
    const std::vector<float>& next = keys.isLast(frame) ? current : frames[frame + 1];
    const float percent = keys.progress(frame, time);
    for (size_t i = 0; i < length; ++i) {
        (*deform)[i] += (current[i] + (next[i] - current[i]) * percent) * alpha;
    }
}

}  // namespace spine
