#pragma once

#include "platform/skeleton/TextureLoader.h"

// The texture loader of every atlas: a page's image comes from the texture store's internal map,
// keyed by its path, so atlases naming the same image share one texture. Page textures belong to
// the texture store, so unload does nothing.
class spTextureLoader : public spine::TextureLoader {
public:
    // Gives the page its texture (as renderer object) and the texture's size in pixels; a page
    // whose image cannot be loaded keeps no texture.
    void load(spine::AtlasPage& page, const spine::String& path) override;
    void unload(void* rendererObject) override;
};
