#pragma once

#include <cstdint>
#include <string>

// Decodes the image file to RGBA, its bottom row first as GL expects; nullptr when it cannot be
// read (stbi_failure_reason says why). Free the pixels with stbi_image_free. stb's own vertical
// flip is a switch shared by every reader in the process (and a thread's setting outlives the
// load): the rows are turned here instead, so the icon, the cursor and any other image read after
// a texture still come top row first.
unsigned char* DecodeBottomRowFirst(const std::string& path, int& width, int& height,
                                    int& channels);

// The upload every texture loader shares: a new GL 2D texture whose level 0 holds width by height
// RGBA bytes, with wrap for S and T and filter for minification and magnification. With mipmaps
// the levels are generated (though the plain filter never samples them). Leaves texture 0 bound.
std::uint32_t UploadRGBATexture(const unsigned char* pixels, int width, int height, int wrap,
                                int filter, bool withMipmaps);
