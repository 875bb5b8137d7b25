#pragma once

#include <cstdint>

// The upload every texture loader shares: a new GL 2D texture whose level 0 holds width by height
// RGBA bytes, with wrap for S and T and filter for minification and magnification. With mipmaps
// the levels are generated (though the plain filter never samples them). Leaves texture 0 bound.
std::uint32_t UploadRGBATexture(const unsigned char* pixels, int width, int height, int wrap,
                                int filter, bool withMipmaps);
