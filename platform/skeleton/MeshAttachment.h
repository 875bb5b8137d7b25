#pragma once

#include <vector>

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/Color.h"

namespace spine {

class Slot;

// A textured triangle mesh. Unweighted: vertices holds x, y pairs in the slot bone's space and
// bones is empty. Weighted: for each vertex, bones holds a count n and n bone indices, and vertices
// holds n (x, y, weight) triples, x and y in the space of that bone.
class MeshAttachment : public Attachment {
public:
    explicit MeshAttachment(const std::string& name) : Attachment(name, AttachmentType::Mesh) {}

    std::vector<int> bones;
    std::vector<float> vertices;
    std::vector<float> regionUVs;  // per vertex, within the region's unrotated image
    std::vector<unsigned short> triangles;
    size_t worldVerticesLength = 0;  // two floats per vertex
    Color color;

    // Maps the region-relative coordinates onto the region's page.
    void setRegion(AtlasRegion* region);
    AtlasRegion* getRegion() const { return region; }

    size_t getWorldVerticesLength() const { return worldVerticesLength; }
    const std::vector<float>& getUVs() const { return uvs; }
    const std::vector<unsigned short>& getTriangles() const { return triangles; }

    // Writes count floats of world positions, from float start of the vertex list, to out: vertex k
    // at out[offset + k * stride]. start and count are even.
    void computeWorldVertices(const Slot& slot, size_t start, size_t count, float* out,
                              size_t offset, size_t stride) const;

private:
    AtlasRegion* region = nullptr;
    std::vector<float> uvs;
};

}  // namespace spine
