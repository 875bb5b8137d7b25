/*
 * Draws a mesh's index list either in one call or as one call per draw range, switching the blend
 * function between runs and, where a range names a texture, the texture on unit 0. DrawIndexRun
 * turns index positions into byte offsets into the bound element buffer, and BindRangeBlend picks
 * a fixed blend for each range kind.
 */
#include "engine/graphics/MeshRangeDraw.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/TextureManager.h"

namespace Graphics {

namespace {

// The slot blends take the same alpha factors as the material's additive and multiplicative
// blends (see Material::Bind): light added, darkened or screened over what lies below covers
// nothing.
void BindRangeBlend(const Material& material, RangeBlend blend) {
    switch (blend) {
        case RangeBlend::Material:
            material.BindBlendFunction();
            break;
        case RangeBlend::Additive:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case RangeBlend::Multiply:
            // Colour becomes source times destination plus destination times one minus source
            // alpha: an opaque 0.5 over 0.8 gives 0.4.
            glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
        case RangeBlend::Screen:
            // Colour becomes source plus destination times one minus source: 0.5 over 0.5 gives
            // 0.75.
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE);
            break;
    }
}

void DrawIndexRun(GLenum primitive, std::uint64_t first, std::uint64_t count) {
    // The offset counts bytes, so a run starting at index 6 passes 24.
    glDrawElements(primitive, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
}

}  // namespace

std::uint32_t DrawMeshIndices(const Material& material, const Mesh& mesh, std::uint32_t primitive) {
    const std::uint64_t indexCount = mesh.GetIndexCount();
    if (mesh.GetDrawRanges().empty()) {
        DrawIndexRun(primitive, 0, indexCount);
        return 1;
    }
    std::uint32_t draws = 0;
    bool ownTextureBound = false;
    for (const MeshDrawRange& range : mesh.GetDrawRanges()) {
        // A range starting past the uploaded indices ends the loop, and no range after it is drawn
        // either.
        if (range.firstIndex >= indexCount) break;
        if (range.texture != nullptr) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureManager::BoundID(*range.texture));
            ownTextureBound = true;
        } else if (ownTextureBound) {
            material.Bind();  // the material's own textures back on their units
            ownTextureBound = false;
        }
        BindRangeBlend(material, range.blend);
        // Clamped to what was uploaded: a range at 10 asking for 20 indices, over 24 uploaded,
        // draws 14.
        DrawIndexRun(primitive, range.firstIndex,
                     std::min<std::uint64_t>(range.indexCount, indexCount - range.firstIndex));
        ++draws;
    }
    material.Bind();
    return draws;
}

}  // namespace Graphics
