/*
 * Loads an image file into a GL texture owned by this object. Wrap, filter, path and the created
 * flag are recorded only once the upload has run.
 */
#include "engine/graphics/DisposableTexture.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <iostream>

#include "engine/graphics/TextureUpload.h"

void DisposableTexture::Load(const std::string& imagePath, int imageWrap, int imageFilter) {
    // The old texture is deleted before the checks below, so a Load that fails leaves the object
    // with no texture at all.
    if (created) {
        glDeleteTextures(1, &id);
        created = false;
        id = 0;
    }
    if (!IsAcceptedWrap(imageWrap)) {
        std::cout << "Incorrect wrapping parameter for texture" << imagePath << std::endl;
        return;
    }
    if (!IsAcceptedFilter(imageFilter)) {
        std::cout << "Incorrect filtering parameter for texture: " << imagePath << std::endl;
        return;
    }
    unsigned char* pixels = DecodeBottomRowFirst(imagePath, width, height, channels);
    if (!pixels) {
        std::cout << "Disposable Texture Failure: Unable to create texture:\nReason: "
                  << stbi_failure_reason() << std::endl;
        return;
    }
    id = UploadRGBATexture(pixels, width, height, imageWrap, imageFilter, true);
    stbi_image_free(pixels);
    wrap = imageWrap;
    filter = imageFilter;
    created = true;
    path = imagePath;
}
