#include "platform/skeleton/RegionAttachment.h"

#include <cmath>

#include "platform/skeleton/Bone.h"

namespace spine {

namespace {

// The corners' positions in the region's unrotated image (0 to 1, v growing downwards), in corner
// order: bottom-left, upper-left, upper-right, bottom-right.
constexpr float kCornerImagePoints[8] = {0, 1, 0, 0, 1, 0, 1, 1};

}  // namespace

void RegionAttachment::setRegion(AtlasRegion* newRegion) {
    region = newRegion;
    for (int corner = 0; corner < 4; ++corner) {
        region->mapUV(kCornerImagePoints[corner * 2], kCornerImagePoints[corner * 2 + 1],
                      uvs[corner * 2], uvs[corner * 2 + 1]);
    }
}

void RegionAttachment::updateOffset() {
    // A region stripped of whitespace covers only part of the attachment's rectangle: scale the
    // original image to the attachment's size and place the kept part within it.
    float originalWidth = region && region->originalWidth > 0 ? region->originalWidth : width;
    float originalHeight = region && region->originalHeight > 0 ? region->originalHeight : height;
    float keptWidth = region ? region->width : originalWidth;
    float keptHeight = region ? region->height : originalHeight;
    float offsetX = region ? region->offsetX : 0;
    float offsetY = region ? region->offsetY : 0;
    float regionScaleX = originalWidth != 0 ? width / originalWidth * scaleX : 0;
    float regionScaleY = originalHeight != 0 ? height / originalHeight * scaleY : 0;

    float left = -width / 2 * scaleX + offsetX * regionScaleX;
    float bottom = -height / 2 * scaleY + offsetY * regionScaleY;
    float right = left + keptWidth * regionScaleX;
    float top = bottom + keptHeight * regionScaleY;

    float radians = rotation * 3.14159265358979323846f / 180.0f;
    float cosine = std::cos(radians), sine = std::sin(radians);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int corner = 0; corner < 4; ++corner) {
        float localX = corners[corner * 2], localY = corners[corner * 2 + 1];
        offsets[corner * 2] = localX * cosine - localY * sine + x;
        offsets[corner * 2 + 1] = localX * sine + localY * cosine + y;
    }
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float* out, size_t offset,
                                            size_t stride) const {
    for (int corner = 0; corner < 4; ++corner) {
        float localX = offsets[corner * 2], localY = offsets[corner * 2 + 1];
        out[offset] = bone.getA() * localX + bone.getB() * localY + bone.getWorldX();
        out[offset + 1] = bone.getC() * localX + bone.getD() * localY + bone.getWorldY();
        offset += stride;
    }
}

}  // namespace spine
