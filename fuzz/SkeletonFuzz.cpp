// Skeleton JSON against a fixed atlas: read, then posed and animated, so what the reader lets
// through also runs through the runtime that trusts it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/ClippingAttachment.h"
#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonClipping.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

// Built on first use and shared by every input, so the atlas file is read once per process.
spine::Atlas& RigAtlas() {
    static spine::Atlas atlas(WYRM_SOURCE_DIR "/tests/platform/skeleton/fixtures/rig.atlas",
                              nullptr);
    return atlas;
}

// Every slot in draw order, meshes cut by the clipping polygons as the mesh builder does.
void PoseEverySlot(spine::Skeleton& skeleton) {
    skeleton.updateWorldTransform();
    float vertices[8];
    spine::SkeletonClipping clipper;
    // Goes in draw order because a clipping attachment clips only the slots drawn after it, until
    // its end slot's `clipEnd`.
    for (spine::Slot* slot : skeleton.getDrawOrder()) {
        spine::Attachment* attachment = slot->getAttachment();
        if (auto* shape = dynamic_cast<spine::VertexAttachment*>(attachment)) {
            std::unique_ptr<float[]> out(new float[shape->getWorldVerticesLength() + 1]);
            // Writes the attachment's whole world-vertex list into `out`, two floats per vertex.
            shape->computeWorldVertices(*slot, 0, shape->getWorldVerticesLength(), out.get(), 0, 2);
            auto* mesh = dynamic_cast<spine::MeshAttachment*>(shape);
            // Triangles are clipped only while an earlier clipping attachment is active.
            if (mesh && clipper.isClipping()) {
                clipper.clipTriangles(out.get(), mesh->getUVs().data(), mesh->getTriangles().data(),
                                      mesh->getTriangles().size());
            }
            if (auto* clip = dynamic_cast<spine::ClippingAttachment*>(shape)) {
                clipper.clipStart(*slot, *clip);
            }
        } else if (auto* region = dynamic_cast<spine::RegionAttachment*>(attachment)) {
            region->computeWorldVertices(slot->getBone(), vertices, 0, 2);
        }
        // Called for every slot, so clipping stops at the slot the clip names as its end.
        clipper.clipEnd(*slot);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    spine::SkeletonJson reader(&RigAtlas());
    std::unique_ptr<spine::SkeletonData> skeletonData(
        reader.readSkeletonData(std::string(reinterpret_cast<const char*>(data), size)));
    // Input the reader rejects gives no skeleton data and ends the run here.
    if (!skeletonData) return 0;
    spine::Skeleton skeleton(skeletonData.get());
    skeleton.setToSetupPose();
    PoseEverySlot(skeleton);
    spine::AnimationStateData stateData(skeletonData.get());
    spine::AnimationState state(&stateData);
    // Each animation loops on track 0 for three steps of 0.25 seconds, and every slot is posed
    // after each step.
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
