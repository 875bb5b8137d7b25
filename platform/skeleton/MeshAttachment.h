#pragma once

#include <vector>

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/Color.h"
#include "platform/skeleton/VertexAttachment.h"

namespace spine {

// A textured triangle mesh.
class MeshAttachment : public VertexAttachment {
public:
    explicit MeshAttachment(const std::string& name)
        : VertexAttachment(name, AttachmentType::Mesh) {}

    std::vector<float> regionUVs;  // per vertex, within the region's unrotated image
    std::vector<unsigned short> triangles;
    Color color;

    // Maps the region-relative coordinates onto the region's page.
    void setRegion(AtlasRegion* region);
    AtlasRegion* getRegion() const { return region; }

    const std::vector<float>& getUVs() const { return uvs; }
    const std::vector<unsigned short>& getTriangles() const { return triangles; }

private:
    AtlasRegion* region = nullptr;
    std::vector<float> uvs;
};

}  // namespace spine
