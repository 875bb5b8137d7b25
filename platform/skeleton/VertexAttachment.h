#pragma once

#include <cstddef>
#include <vector>

#include "platform/skeleton/Attachment.h"

namespace spine {

class Slot;

// An attachment made of vertices that follow bones: meshes and paths. Unweighted: vertices holds
// x, y pairs in the slot bone's space and bones is empty. Weighted: for each vertex, bones holds a
// count n and n bone indices, and vertices holds n (x, y, weight) triples, x and y in the space of
// that bone.
class VertexAttachment : public Attachment {
public:
    using Attachment::Attachment;

    std::vector<int> bones;
    std::vector<float> vertices;
    size_t worldVerticesLength = 0;  // two floats per vertex

    size_t getWorldVerticesLength() const { return worldVerticesLength; }

    // Writes count floats of world positions, from float start of the vertex list, to out: vertex k
    // at out[offset + k * stride]. start and count are even.
    void computeWorldVertices(const Slot& slot, size_t start, size_t count, float* out,
                              size_t offset, size_t stride) const;
};

}  // namespace spine
