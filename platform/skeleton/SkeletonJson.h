#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/SkeletonData.h"

namespace spine {

// Reads Spine 3.8 JSON skeleton files: bones, slots (with dark colour and blend mode), skins
// (array form), region, mesh, linked mesh and clipping attachments (other attachment kinds are kept
// without geometry), events, and animations with bone rotate, translate, scale and shear keys, slot
// colour, two-colour and attachment keys, deform, draw-order and event keys, eased linearly,
// stepped or along a Bezier curve. Sections this runtime cannot act on are read past and listed in
// getUnsupported().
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
    // The features the last file read uses that this runtime ignores, each named once.
    const std::vector<std::string>& getUnsupported() const { return unsupported; }

private:
    Atlas* atlas;
    float scale = 1;
    std::string error;
    std::vector<std::string> unsupported;
};

}  // namespace spine
