/*
 * Transforms an attachment's vertices, plus the slot's deform offsets when their length matches,
 * into world positions written to out.
 */
#include "platform/skeleton/VertexAttachment.h"

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/Slot.h"

namespace spine {

void VertexAttachment::computeWorldVertices(const Slot& slot, size_t start, size_t count,
                                            float* out, size_t offset, size_t stride) const {
    const std::vector<float>& deform = slot.getDeform();
    // Offsets recorded for another attachment (or none) leave the setup shape.
    const bool deformed = deform.size() == getDeformLength() && !deform.empty();
    // start and count are in floats, two per vertex: start 4 and count 6 cover vertices 2 to 4.
    size_t first = start / 2, end = (start + count) / 2;
    // Unweighted vertices are x, y pairs in the slot bone's space.
    if (bones.empty()) {
        const Bone& bone = slot.getBone();
        for (size_t v = first; v < end; ++v, offset += stride) {
            float localX = vertices[v * 2], localY = vertices[v * 2 + 1];
            if (deformed) {
                localX += deform[v * 2];
                localY += deform[v * 2 + 1];
            }
            out[offset] = bone.getA() * localX + bone.getB() * localY + bone.getWorldX();
            out[offset + 1] = bone.getC() * localX + bone.getD() * localY + bone.getWorldY();
        }
        return;
    }
    const std::vector<Bone>& skeletonBones = slot.getSkeleton().getBones();
    size_t boneCursor = 0, weightCursor = 0, deformCursor = 0;
    // Weighted data varies in length per vertex (bones: a count, then indices; vertices: x, y and
    // weight per influence; deform: x, y per influence), so vertices before first are walked only
    // to advance the cursors.
    for (size_t v = 0; v < end; ++v) {
        size_t influences = static_cast<size_t>(bones[boneCursor++]);
        if (v < first) {
            boneCursor += influences;
            weightCursor += influences * 3;
            deformCursor += influences * 2;
            continue;
        }
        float worldX = 0, worldY = 0;
        for (size_t i = 0; i < influences; ++i, weightCursor += 3, deformCursor += 2) {
            const Bone& bone = skeletonBones[bones[boneCursor++]];
            float localX = vertices[weightCursor], localY = vertices[weightCursor + 1];
            if (deformed) {
                localX += deform[deformCursor];
                localY += deform[deformCursor + 1];
            }
            float weight = vertices[weightCursor + 2];
            // The world point is each bone's transform of its local position, summed by weight:
            // weights 0.25 and 0.75 put it a quarter of the way from the second bone's point
            // toward the first's.
            worldX += (bone.getA() * localX + bone.getB() * localY + bone.getWorldX()) * weight;
            worldY += (bone.getC() * localX + bone.getD() * localY + bone.getWorldY()) * weight;
        }
        out[offset] = worldX;
        out[offset + 1] = worldY;
        // stride lets the caller interleave other data between positions.
        offset += stride;
    }
}

}  // namespace spine
