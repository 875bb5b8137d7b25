/*
 * Decodes image files into RGBA buffers ordered bottom row first, and uploads such RGBA bytes as
 * new GL 2D textures; texture loaders decode with the first and pass the buffer to the second.
 */
#include "engine/graphics/TextureUpload.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cstddef>

unsigned char* DecodeBottomRowFirst(const std::string& path, int& width, int& height,
                                    int& channels) {
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, STBI_rgb_alpha);
    if (!pixels) return nullptr;
    // STBI_rgb_alpha always yields four bytes per pixel, whatever the file's own channel count
    // reported in channels.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // Rows are swapped from the outside in: with height 5 rows 0↔4 and 1↔3 swap, and row 2 stays
    // in place.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels + top * rowBytes, pixels + (top + 1) * rowBytes,
                         pixels + bottom * rowBytes);
    }
    return pixels;
}

std::uint32_t UploadRGBATexture(const unsigned char* pixels, int width, int height, int wrap,
                                int filter, bool withMipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (withMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}
