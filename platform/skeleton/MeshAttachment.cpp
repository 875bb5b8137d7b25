/*
 * Maps a mesh's region-relative UVs onto its atlas page, and lets a linked mesh copy its parent's
 * geometry.
 */
#include "platform/skeleton/MeshAttachment.h"

namespace spine {

void MeshAttachment::setRegion(AtlasRegion* newRegion) {
    region = newRegion;
    uvs.resize(regionUVs.size());
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        region->mapUV(regionUVs[i], regionUVs[i + 1], uvs[i], uvs[i + 1]);
    }
}

void MeshAttachment::linkTo(const MeshAttachment& parent, bool inheritDeform) {
    bones = parent.bones;
    vertices = parent.vertices;
    worldVerticesLength = parent.worldVerticesLength;
    regionUVs = parent.regionUVs;
    triangles = parent.triangles;
    setDeformAttachment(inheritDeform ? &parent : nullptr);
    // Remaps the copied regionUVs through this mesh's own region, which must be non-null.
    setRegion(region);
}

}  // namespace spine
