#pragma once

#include <cstddef>
#include <vector>

#include "platform/skeleton/Attachment.h"

namespace spine {

class Slot;

// An attachment made of vertices that follow bones: meshes, paths and clipping polygons.
// Unweighted: vertices holds x, y pairs in the slot bone's space and bones is empty. Weighted: for
// each vertex, bones holds a count n and n bone indices, and vertices holds n (x, y, weight)
// triples, x and y in the space of that bone.
class VertexAttachment : public Attachment {
public:
    VertexAttachment(const std::string& name, AttachmentType type) : Attachment(name, type) {}

    std::vector<int> bones;
    std::vector<float> vertices;
    size_t worldVerticesLength = 0;  // two floats per vertex

    size_t getWorldVerticesLength() const { return worldVerticesLength; }

    // The attachment whose deform keys move this one: itself, unless it is a linked mesh that
    // inherits its parent's deform.
    const VertexAttachment* getDeformAttachment() const {
        return deformAttachment ? deformAttachment : this;
    }
    void setDeformAttachment(const VertexAttachment* attachment) { deformAttachment = attachment; }

    // Writes count floats of world positions, from float start of the vertex list, to out: vertex k
    // at out[offset + k * stride]. start and count are even. A slot holding deform offsets (one x,
    // y pair per entry of the local vertex list) moves the local vertices by them first.
    void computeWorldVertices(const Slot& slot, size_t start, size_t count, float* out,
                              size_t offset, size_t stride) const;

    // The length of the deform offsets a key of this attachment holds: two floats per local
    // vertex, or per bone influence when weighted.
    size_t getDeformLength() const {
        return bones.empty() ? vertices.size() : vertices.size() / 3 * 2;
    }

private:
    const VertexAttachment* deformAttachment = nullptr;
};

}  // namespace spine
