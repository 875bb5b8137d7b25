#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/skeleton/TextureLoader.h"

namespace spine {

// One image of an atlas. width and height are in pixels: the "size" line of the atlas file, or what
// the texture loader set when it loaded the image.
struct AtlasPage {
    std::string name;
    int width = 0;
    int height = 0;

    void* getRendererObject() const { return rendererObject; }
    void setRendererObject(void* object) { rendererObject = object; }

private:
    void* rendererObject = nullptr;
};

// A named rectangle of a page. x, y, width and height are pixels of the unrotated image (a rotated
// region was packed turned 90 degrees counter-clockwise, so it covers height by width pixels of the
// page). u, v, u2, v2 bound the covered rectangle of the page, v growing downwards.
struct AtlasRegion {
    std::string name;
    AtlasPage* page = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0, originalWidth = 0, originalHeight = 0;
    int index = -1;
    bool rotate = false;
    float u = 0, v = 0, u2 = 0, v2 = 0;

    // The page coordinates of the point (ru, rv) of the region's unrotated image, ru running left
    // to right and rv top to bottom, each from 0 to 1.
    void mapUV(float ru, float rv, float& outU, float& outV) const;
};

// A text atlas (the Spine 3.8 ".atlas" format). The atlas owns its pages and regions; their
// addresses stay valid until it is deleted. A file that cannot be read or parsed gives an atlas
// without pages, with the reason in getError().
class Atlas {
public:
    // Reads the atlas at path; loader (may be null) is called for every page once the file has been
    // read, in page order, and its unload for every page when the atlas is deleted.
    Atlas(const String& path, TextureLoader* loader);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return pages; }
    // The region of that name, or null.
    AtlasRegion* findRegion(const String& name) const;
    const std::string& getError() const { return error; }

private:
    bool Parse(const std::string& text);
    void Clear();

    TextureLoader* loader;
    std::vector<std::unique_ptr<AtlasPage>> pages;
    std::vector<std::unique_ptr<AtlasRegion>> regions;
    std::unordered_map<std::string, AtlasRegion*> regionsByName;
    std::string error;
};

}  // namespace spine
