#include "platform/skeleton/DeformTimeline.h"

#include <algorithm>

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/VertexAttachment.h"

namespace spine {

DeformTimeline::DeformTimeline(int slotIndex, const VertexAttachment& attachment)
    : slotIndex(slotIndex), attachment(attachment) {}

void DeformTimeline::addFrame(float time, std::vector<float> offsets, const Curve& curve) {
    times.push_back(time);
    frames.push_back(std::move(offsets));
    curves.push_back(curve);
}

std::vector<float>* DeformTimeline::TargetDeform(Skeleton& skeleton) const {
    Slot& slot = skeleton.getSlots()[slotIndex];
    const auto* shown = dynamic_cast<const VertexAttachment*>(slot.getAttachment());
    return shown && shown->getDeformAttachment() == &attachment ? &slot.getDeform() : nullptr;
}

void DeformTimeline::resetToSetup(Skeleton& skeleton) const {
    if (std::vector<float>* deform = TargetDeform(skeleton)) deform->clear();
}

void DeformTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    std::vector<float>* deform = TargetDeform(skeleton);
    if (deform == nullptr || times.empty() || time < times.front()) return;
    const size_t length = attachment.getDeformLength();
    deform->resize(length, 0.0f);
    const size_t frame = std::upper_bound(times.begin(), times.end(), time) - times.begin() - 1;
    const std::vector<float>& current = frames[frame];
    if (frame + 1 == times.size()) {
        for (size_t i = 0; i < length; ++i) (*deform)[i] += current[i] * alpha;
        return;
    }
    const std::vector<float>& next = frames[frame + 1];
    const float percent =
        curves[frame].apply((time - times[frame]) / (times[frame + 1] - times[frame]));
    for (size_t i = 0; i < length; ++i) {
        (*deform)[i] += (current[i] + (next[i] - current[i]) * percent) * alpha;
    }
}

}  // namespace spine
