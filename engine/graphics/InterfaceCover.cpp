#include "engine/graphics/InterfaceCover.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture.h"

namespace Graphics {

namespace {

// The shader of sprites and interface elements: its colour's alpha is the texel's times the tint's
// and the vertex colour's.
constexpr const char* SpriteShader = "unlit";
// Render orders are the elements' depths; a skeleton's slots stand a thousandth apart above it,
// so one whole order parts the nearest element from every slot of the next.
constexpr float OrderMargin = 1.0f;

const glm::vec4 NoArea(0.0f);

bool DrawsOpaqueWhereItsTextureIs(const Material& material) {
    const BlendMode blend = material.GetBlendMode();
    return material.IsEnabled() && material.HasShaderProgram() &&
           material.GetShader()->name == SpriteShader &&
           (blend == BlendMode::Opaque || blend == BlendMode::Transparent) &&
           material.GetTint().a >= 1.0f;
}

// The texture the mesh is drawn with, when it is drawn whole with the material's blend; null
// otherwise.
const Texture* TextureDrawnWith(const Material& material, const Mesh& mesh) {
    const auto& ranges = mesh.GetDrawRanges();
    if (ranges.empty()) return material.FindTexture(0);
    if (ranges.size() != 1 || ranges.front().blend != RangeBlend::Material) return nullptr;
    return ranges.front().texture != nullptr ? ranges.front().texture : material.FindTexture(0);
}

// The span along one side of the quad, from `low` to `high`, whose texture coordinate (from
// `atLow` to `atHigh`) lies within [coreLow, coreHigh]; empty (first >= second) when none does.
glm::vec2 OpaqueSpan(float low, float high, float atLow, float atHigh, float coreLow,
                     float coreHigh) {
    if (atLow == atHigh) {
        const bool inside = coreLow <= atLow && atLow <= coreHigh;
        return inside ? glm::vec2(low, high) : glm::vec2(0.0f);
    }
    const float first = std::max(std::min(atLow, atHigh), coreLow);
    const float last = std::min(std::max(atLow, atHigh), coreHigh);
    if (first >= last) return glm::vec2(0.0f);
    const auto at = [&](float coordinate) {
        return low + (coordinate - atLow) / (atHigh - atLow) * (high - low);
    };
    return {std::min(at(first), at(last)), std::max(at(first), at(last))};
}

// An orthographic mapping that keeps x, y and depth apart: a rectangle stays one on the output, at
// the depths of its corners.
bool KeepsAxesApart(const glm::mat4& matrix) {
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (row != column && matrix[column][row] != 0.0f) return false;
        }
    }
    return matrix[3][3] == 1.0f;
}

// Pixels whose centres lie strictly between low and high: [first, end).
glm::ivec2 PixelsCentredWithin(float low, float high) {
    return {static_cast<int>(std::floor(low - 0.5f)) + 1, static_cast<int>(std::ceil(high - 0.5f))};
}

}  // namespace

void InterfaceCover::Add(Renderer& renderer, const glm::mat4& model) {
    const float order = model[3][2];
    if (order > nearestOrder) {
        nextOrder = nearestOrder;
        nearestOrder = order;
        nearest = &renderer;
        nearestModel = model;
    } else {
        nextOrder = std::max(nextOrder, order);
    }
}

glm::vec4 InterfaceCover::OpaqueArea(glm::ivec2 outputSize, const glm::mat4& viewProjection) const {
    if (nearest == nullptr || nearestOrder - nextOrder < OrderMargin) return NoArea;
    if (nearest->GetMeshCount() == 0) return NoArea;
    const Material& material = nearest->material;
    const Mesh& mesh = nearest->GetMesh(0);
    const MeshQuad* quad = mesh.GetQuad();
    const Texture* texture = TextureDrawnWith(material, mesh);
    if (quad == nullptr || !quad->opaqueColours || texture == nullptr ||
        !DrawsOpaqueWhereItsTextureIs(material)) {
        return NoArea;
    }
    const glm::mat4 toClip = viewProjection * nearestModel;
    if (!KeepsAxesApart(toClip)) return NoArea;
    // Clipped away in depth, it hides nothing.
    for (const float depth : {quad->depths.x, quad->depths.y}) {
        const float clipDepth = toClip[2][2] * depth + toClip[3][2];
        if (!(clipDepth >= -1.0f && clipDepth <= 1.0f)) return NoArea;
    }
    const glm::vec4& core = texture->GetOpaqueCore();
    const glm::vec2 across = OpaqueSpan(quad->low.x, quad->high.x, quad->uvAtLow.x,
                                        quad->uvAtHigh.x, core.x, core.z);
    const glm::vec2 up = OpaqueSpan(quad->low.y, quad->high.y, quad->uvAtLow.y, quad->uvAtHigh.y,
                                    core.y, core.w);
    if (across.x >= across.y || up.x >= up.y) return NoArea;
    const glm::vec4 lowCorner = toClip * glm::vec4(across.x, up.x, 0.0f, 1.0f);
    const glm::vec4 highCorner = toClip * glm::vec4(across.y, up.y, 0.0f, 1.0f);
    const glm::vec2 size(outputSize);
    const glm::vec2 low = (glm::min(glm::vec2(lowCorner), glm::vec2(highCorner)) * 0.5f + 0.5f) * size;
    const glm::vec2 high = (glm::max(glm::vec2(lowCorner), glm::vec2(highCorner)) * 0.5f + 0.5f) * size;
    return {low.x, low.y, high.x, high.y};
}

// The hidden pixels must span the output from side to side for what is left to be a rectangle.
glm::ivec4 InterfaceCover::VisibleWorld(glm::ivec2 outputSize,
                                        const glm::mat4& viewProjection) const {
    const glm::ivec4 whole(0, 0, outputSize.x, outputSize.y);
    const glm::vec4 area = OpaqueArea(outputSize, viewProjection);
    if (area.x >= area.z) return whole;
    const glm::ivec2 columns =
        glm::clamp(PixelsCentredWithin(area.x, area.z), 0, outputSize.x);
    const glm::ivec2 rows = glm::clamp(PixelsCentredWithin(area.y, area.w), 0, outputSize.y);
    if (columns.x >= columns.y || rows.x >= rows.y) return whole;
    const bool allColumns = columns.x <= 0 && columns.y >= outputSize.x;
    const bool allRows = rows.x <= 0 && rows.y >= outputSize.y;
    if (allColumns && allRows) return {0, 0, 0, 0};
    if (allRows && columns.x <= 0) return {columns.y, 0, outputSize.x - columns.y, outputSize.y};
    if (allRows && columns.y >= outputSize.x) return {0, 0, columns.x, outputSize.y};
    if (allColumns && rows.x <= 0) return {0, rows.y, outputSize.x, outputSize.y - rows.y};
    if (allColumns && rows.y >= outputSize.y) return {0, 0, outputSize.x, rows.x};
    return whole;
}

}  // namespace Graphics
