#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/SkeletonData.h"

namespace spine {

// Reads Spine 3.8 JSON skeleton files: bones, slots (with dark colour and blend mode), IK,
// transform and path constraints, skins (array form), region, mesh (weighted or not), linked mesh,
// clipping and path attachments (other attachment kinds are kept without geometry), events, and
// animations with bone rotate, translate, scale and shear keys, slot colour, two-colour and
// attachment keys, deform, draw-order, event and constraint keys, eased linearly, stepped or along
// a Bezier curve.
class SkeletonJson {
public:
    // Attachments take their regions from atlas, which must outlive the data read.
    explicit SkeletonJson(Atlas* atlas) : atlas(atlas) {}

    // Lengths and positions are multiplied by scale as they are read (default 1).
    void setScale(float value) { scale = value; }

    // Returns new data the caller owns, or null with the reason in getError().
    SkeletonData* readSkeletonDataFile(const String& path);
    SkeletonData* readSkeletonData(const std::string& json);
    const std::string& getError() const { return error; }

private:
    Atlas* atlas;
    float scale = 1;
    std::string error;
};

}  // namespace spine
