#pragma once

#include <vector>

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/Color.h"
#include "platform/skeleton/VertexAttachment.h"

namespace spine {

// A textured triangle mesh over bound vertices (see VertexAttachment). A linked mesh shares the
// geometry of its parent mesh and has its own region and colour.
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

    // Makes this a linked mesh of parent: the parent's bones, vertices, UVs and triangles, mapped
    // onto this mesh's own region (which must be set first). With inheritDeform the parent's
    // deform keys move this mesh too.
    void linkTo(const MeshAttachment& parent, bool inheritDeform);

private:
    AtlasRegion* region = nullptr;
    std::vector<float> uvs;
};

}  // namespace spine
