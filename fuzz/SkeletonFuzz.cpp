// Skeleton JSON against a fixed atlas: read, then posed and animated, so what the reader lets
// through also runs through the runtime that trusts it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

spine::Atlas& RigAtlas() {
    static spine::Atlas atlas(WYRM_SOURCE_DIR "/tests/platform/skeleton/fixtures/rig.atlas",
                              nullptr);
    return atlas;
}

void PoseEverySlot(spine::Skeleton& skeleton) {
    skeleton.updateWorldTransform();
    float vertices[8];
    for (spine::Slot& slot : skeleton.getSlots()) {
        spine::Attachment* attachment = slot.getAttachment();
        if (auto* mesh = dynamic_cast<spine::MeshAttachment*>(attachment)) {
            std::unique_ptr<float[]> out(new float[mesh->getWorldVerticesLength() + 1]);
            mesh->computeWorldVertices(slot, 0, mesh->getWorldVerticesLength(), out.get(), 0, 2);
        } else if (auto* region = dynamic_cast<spine::RegionAttachment*>(attachment)) {
            region->computeWorldVertices(slot.getBone(), vertices, 0, 2);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    spine::SkeletonJson reader(&RigAtlas());
    std::unique_ptr<spine::SkeletonData> skeletonData(
        reader.readSkeletonData(std::string(reinterpret_cast<const char*>(data), size)));
    if (!skeletonData) return 0;
    spine::Skeleton skeleton(skeletonData.get());
    skeleton.setToSetupPose();
    PoseEverySlot(skeleton);
    spine::AnimationStateData stateData(skeletonData.get());
    spine::AnimationState state(&stateData);
    for (const auto& animation : skeletonData->animations) {
        state.setAnimation(0, animation.get(), true);
        for (int frame = 0; frame < 3; ++frame) {
            state.update(0.25f);
            state.apply(skeleton);
            PoseEverySlot(skeleton);
        }
    }
    return 0;
}
