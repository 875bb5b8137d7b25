/*
 * Checks Texture::FindOpaqueCore. The function scans RGBA bytes for the longest run of columns or
 * rows in which every texel has alpha 255. It returns that run as a rectangle in texture
 * coordinates, with the x bounds in components 0 and 2 and the y bounds in 1 and 3. Each image
 * starts fully opaque and is then given softer texels. The wrap mode decides whether a wholly
 * opaque image is unbounded or stops at its outer texel centres. Null pixels, or an image with no
 * whole run, give the zero vector.
 */
#include "engine/graphics/Texture.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// An RGBA image of the given size, opaque white but for the texels given with their alpha.
struct Image {
    int width;
    int height;
    std::vector<unsigned char> pixels;

    // Every byte starts at 255, so all four channels are full and each texel is opaque white.
    Image(int width, int height) : width(width), height(height), pixels(width * height * 4, 255) {}
    Image& WithAlpha(int x, int y, unsigned char alpha) {
        // Texels are row-major at four bytes each, with alpha last; the cast makes the offset
        // arithmetic run in std::size_t.
        pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = alpha;
        return *this;
    }
};

Image SoftSides(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) image.WithAlpha(0, y, 128).WithAlpha(width - 1, y, 60);
    return image;
}

Image SoftTopAndBottom(int width, int height) {
    Image image(width, height);
    // Alpha 254 is enough to break a row, because only 255 counts as opaque.
    for (int x = 0; x < width; ++x) image.WithAlpha(x, 0, 0).WithAlpha(x, height - 1, 254);
    return image;
}

// The core is bounded by the centres of the opaque run's outer texels: a linear sample beyond
// them mixes in a texel that is not opaque.
TEST(TextureTest, OpaqueCoreIsTheLongestRunOfWhollyOpaqueColumnsOrRows) {
    constexpr float Unbounded = std::numeric_limits<float>::max();
    const struct {
        const char* what;
        Image image;
        int wrap;
        glm::vec4 core;
    } cases[] = {
        {"opaque throughout, repeated", Image(4, 2), GL_REPEAT,
         {-Unbounded, -Unbounded, Unbounded, Unbounded}},
        {"opaque throughout, clamped to its edge", Image(1, 1), GL_CLAMP_TO_EDGE,
         {-Unbounded, -Unbounded, Unbounded, Unbounded}},
        {"opaque throughout within a clear border", Image(4, 2), GL_CLAMP_TO_BORDER,
         {0.5f / 4, 0.5f / 2, 3.5f / 4, 1.5f / 2}},
        {"soft left and right sides", SoftSides(8, 2), GL_REPEAT,
         {1.5f / 8, 0.5f / 2, 6.5f / 8, 1.5f / 2}},
        {"soft top and bottom rows", SoftTopAndBottom(2, 8), GL_CLAMP_TO_EDGE,
         {0.5f / 2, 1.5f / 8, 1.5f / 2, 6.5f / 8}},
        {"a hole: the longer of the runs beside it", Image(6, 4).WithAlpha(1, 2, 0), GL_REPEAT,
         {2.5f / 6, 0.5f / 4, 5.5f / 6, 3.5f / 4}},
        {"a clear diagonal leaves no whole column or row", Image(2, 2).WithAlpha(0, 0, 0).WithAlpha(1, 1, 0),
         GL_REPEAT, glm::vec4(0.0f)},
    };
    for (const auto& testCase : cases) {
        // In the hole case the clear texel breaks column 1 and row 2. Columns 2 to 5 (four of
        // them) outrun rows 0 and 1 (two), so x runs from 2.5/6 to 5.5/6 and y covers every row.
        const glm::vec4 core = Texture::FindOpaqueCore(
            testCase.image.pixels.data(), testCase.image.width, testCase.image.height,
            testCase.wrap);
        for (int side = 0; side < 4; ++side) {
            EXPECT_FLOAT_EQ(core[side], testCase.core[side]) << testCase.what << ", side " << side;
        }
    }
    EXPECT_EQ(Texture::FindOpaqueCore(nullptr, 4, 4, GL_REPEAT), glm::vec4(0.0f));
}

}  // namespace
