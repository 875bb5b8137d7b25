#include "engine/graphics/spTextureLoader.h"

#include <epoxy/gl.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/graphics/TextureManager.h"
#include "platform/skeleton/Atlas.h"

void spTextureLoader::load(spine::AtlasPage& page, const spine::String& path) {
    // Without a GL context (tools, headless tests) skeletons still load, with untextured pages.
    if (glfwGetCurrentContext() == nullptr) return;
    // The page's own filter and wrap settings are not used.
    Texture* texture =
        TextureManager::GetInternalTexture(path, path, GL_MIRRORED_REPEAT, GL_LINEAR);
    if (texture == nullptr) return;
    page.setRendererObject(texture);
    page.width = texture->GetWidth();
    page.height = texture->GetHeight();
}

void spTextureLoader::unload(void*) {}
