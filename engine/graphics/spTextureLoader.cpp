#include "engine/graphics/spTextureLoader.h"

#include <epoxy/gl.h>

#include "engine/graphics/TextureManager.h"
#include "platform/skeleton/Atlas.h"

void spTextureLoader::load(spine::AtlasPage& page, const spine::String& path) {
    // The page's own filter and wrap settings are not used.
    Texture* texture =
        TextureManager::GetInternalTexture(path, path, GL_MIRRORED_REPEAT, GL_LINEAR);
    if (texture == nullptr) return;
    page.setRendererObject(texture);
    page.width = texture->GetWidth();
    page.height = texture->GetHeight();
}

void spTextureLoader::unload(void*) {}
