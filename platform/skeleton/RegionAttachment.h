#pragma once

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/Color.h"

namespace spine {

class Bone;

// A textured rectangle placed in its bone's space. Corners come in the order bottom-left,
// upper-left, upper-right, bottom-right (two floats each); getUVs() pairs each corner with its page
// coordinates, rotated regions included.
class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(const std::string& name) : Attachment(name, AttachmentType::Region) {}

    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color color;

    // Takes the region's texture coordinates and whitespace; then call updateOffset().
    void setRegion(AtlasRegion* region);
    AtlasRegion* getRegion() const { return region; }
    // Recomputes the corners in bone space from the placement fields and the region.
    void updateOffset();

    // Writes the four corners in skeleton space: corner k at out[offset + k * stride].
    void computeWorldVertices(const Bone& bone, float* out, size_t offset, size_t stride) const;
    const float* getUVs() const { return uvs; }
    const float* getOffset() const { return offsets; }

private:
    AtlasRegion* region = nullptr;
    float offsets[8] = {};
    float uvs[8] = {};
};

}  // namespace spine
