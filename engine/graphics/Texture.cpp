/*
 * Holds a texture's fields and compares them, checks wrap and filter enumerants, and finds the
 * opaque core of RGBA pixels. FindOpaqueCore marks every column and row holding a texel that is
 * not fully opaque. It picks the longer-area run of fully opaque columns or rows with LongestRun
 * and turns it into texture coordinates with CentreSpan. The RTTR registration makes default and
 * copy constructors that return std::shared_ptr<Texture>.
 */
#include "engine/graphics/Texture.h"

#include <epoxy/gl.h>

#include <glm/vec2.hpp>
#include <limits>
#include <rttr/registration>
#include <utility>
#include <vector>

Texture::Texture(std::string name, std::string path, std::uint32_t id, int width, int height,
                 int wrap, int filter, int channels)
    : name(std::move(name)),
      path(std::move(path)),
      id(id),
      width(width),
      height(height),
      wrap(wrap),
      filter(filter),
      channels(channels) {}

bool Texture::operator==(const Texture& other) const {
    // The integers come first, so a differing id ends the comparison before any string is
    // compared.
    return id == other.id && width == other.width && height == other.height && wrap == other.wrap &&
           filter == other.filter && channels == other.channels && name == other.name &&
           path == other.path && opaqueCore == other.opaqueCore;
}

namespace {

struct Run {
    int first = 0;
    int length = 0;
};

// For {1,1,0,1,1,1} the run restarts at first 3 and grows to {3,3}, beating {0,2}. A tie keeps the
// earlier run, and an empty or all-transparent vector gives {0,0}.
Run LongestRun(const std::vector<bool>& opaque) {
    Run longest;
    Run current;
    for (int index = 0; index < static_cast<int>(opaque.size()); ++index) {
        if (!opaque[static_cast<std::size_t>(index)]) {
            current = Run{index + 1, 0};
            continue;
        }
        if (++current.length > longest.length) longest = current;
    }
    return longest;
}

// From the centre of the run's first texel to the centre of its last.
glm::vec2 CentreSpan(const Run& run, int size) {
    // For run {3,3} over 6 texels: 3.5/6 ≈ 0.583 to 5.5/6 ≈ 0.917.
    const float texel = 1.0f / static_cast<float>(size);
    return {(static_cast<float>(run.first) + 0.5f) * texel,
            (static_cast<float>(run.first + run.length) - 0.5f) * texel};
}

}  // namespace

glm::vec4 Texture::FindOpaqueCore(const unsigned char* rgba, int width, int height, int wrap) {
    if (rgba == nullptr || width <= 0 || height <= 0) return glm::vec4(0.0f);
    std::vector<bool> opaqueColumns(static_cast<std::size_t>(width), true);
    std::vector<bool> opaqueRows(static_cast<std::size_t>(height), true);
    for (int y = 0; y < height; ++y) {
        // Rows are read tightly packed, four bytes per texel, with alpha in the fourth byte.
        const unsigned char* row = rgba + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] == 255) continue;
            opaqueColumns[static_cast<std::size_t>(x)] = false;
            opaqueRows[static_cast<std::size_t>(y)] = false;
        }
    }
    const Run columns = LongestRun(opaqueColumns);
    const Run rows = LongestRun(opaqueRows);
    // Wrapped or clamped to its edge, a texture opaque throughout gives opaque samples anywhere;
    // only a border mixes in a colour of its own.
    if (columns.length == width && wrap != GL_CLAMP_TO_BORDER) {
        constexpr float Unbounded = std::numeric_limits<float>::max();
        return {-Unbounded, -Unbounded, Unbounded, Unbounded};
    }
    // Compares the strips' areas: columns times full height against rows times full width. On a
    // tie the columns win.
    const bool byColumns = columns.length * height >= rows.length * width;
    if ((byColumns ? columns : rows).length == 0) return glm::vec4(0.0f);
    const glm::vec2 across = CentreSpan(byColumns ? columns : Run{0, width}, width);
    const glm::vec2 up = CentreSpan(byColumns ? Run{0, height} : rows, height);
    return {across.x, up.x, across.y, up.y};
}

bool Texture::IsAcceptedWrap(int wrap) {
    return wrap == GL_REPEAT || wrap == GL_CLAMP_TO_BORDER || wrap == GL_CLAMP_TO_EDGE ||
           wrap == GL_MIRRORED_REPEAT;
}

bool Texture::IsAcceptedFilter(int filter) {
    return filter == GL_NEAREST || filter == GL_LINEAR;
}

RTTR_REGISTRATION {
    rttr::registration::class_<Texture>("Texture")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .constructor<const Texture&>()(rttr::policy::ctor::as_std_shared_ptr);
}
