#pragma once

#include <string>

namespace spine {

using String = std::string;
struct AtlasPage;

// The application's hook for page images: the atlas reader calls load once per page while it reads
// the atlas file, and unload for every page's renderer object when the atlas is deleted.
class TextureLoader {
public:
    virtual ~TextureLoader() = default;
    // path is the atlas file's folder joined with the page's image name. The loader may set the
    // page's renderer object, width and height (pixels; region texture coordinates use them).
    virtual void load(AtlasPage& page, const String& path) = 0;
    virtual void unload(void* rendererObject) = 0;
};

}  // namespace spine
