#include "engine/graphics/BuildSkeletonMesh.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/graphics/Animation.h"
#include "engine/graphics/Renderer.h"
#include "platform/skeleton/ClippingAttachment.h"
#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonClipping.h"

namespace {

constexpr float kSlotDepthStep = 0.001f;
constexpr unsigned short kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};

// How the slot being drawn looks: the same for each of its vertices.
struct SlotLook {
    float depth;
    glm::vec4 color;
    glm::vec4 darkColor;
    Graphics::RangeBlend blend;
    const Texture* page;  // null: the material's texture
};

// Scratch lists reused every frame, main thread only.
struct Scratch {
    std::vector<float> positions;
    spine::SkeletonClipping clipper;
};

Texture* PageTexture(const spine::AtlasRegion* region) {
    return region && region->page ? static_cast<Texture*>(region->page->getRendererObject())
                                  : nullptr;
}

Graphics::RangeBlend RangeBlendOf(spine::BlendMode mode) {
    switch (mode) {
        case spine::BlendMode::Additive:
            return Graphics::RangeBlend::Additive;
        case spine::BlendMode::Multiply:
            return Graphics::RangeBlend::Multiply;
        case spine::BlendMode::Screen:
            return Graphics::RangeBlend::Screen;
        default:
            return Graphics::RangeBlend::Material;
    }
}

glm::vec4 Vec4(const spine::Color& color) {
    return glm::vec4(color.r, color.g, color.b, color.a);
}

// The colour is the skeleton's times the slot's times the attachment's, channel by channel.
SlotLook LookOf(spine::Skeleton& skeleton, const spine::Slot& slot,
                const spine::Color& attachmentColor, const Texture* page, float depth) {
    const glm::vec4 color =
        Vec4(skeleton.getColor()) * Vec4(slot.getColor()) * Vec4(attachmentColor);
    const glm::vec4 dark(glm::vec3(Vec4(slot.getDarkColor())), 1.0f);
    return {depth, glm::clamp(color, 0.0f, 1.0f), glm::clamp(dark, 0.0f, 1.0f),
            RangeBlendOf(slot.getData().blendMode), page};
}

// Opens a new index run when the blend or the atlas page changes: each attachment samples its own
// page, whichever pages the slots around it use.
void StartRange(const SlotLook& look, SkeletonGeometry& geometry) {
    if (!geometry.ranges.empty() && geometry.ranges.back().blend == look.blend &&
        geometry.ranges.back().texture == look.page) {
        return;
    }
    geometry.ranges.push_back(
        {static_cast<std::uint32_t>(geometry.indices.size()), 0, look.blend, look.page});
}

template <class Index>
void AppendTriangles(const float* positions, const float* uvs, size_t vertexCount,
                     const Index* triangles, size_t indexCount, const SlotLook& look,
                     SkeletonGeometry& geometry) {
    StartRange(look, geometry);
    const auto base = static_cast<std::uint32_t>(geometry.vertices.size());
    for (size_t k = 0; k < vertexCount * 2; k += 2) {
        geometry.vertices.push_back({{positions[k], positions[k + 1], look.depth},
                                     {uvs[k], 1.0f - uvs[k + 1]},
                                     look.color});
        geometry.darkColors.push_back(look.darkColor);
    }
    for (size_t i = 0; i < indexCount; ++i) geometry.indices.push_back(base + triangles[i]);
    Graphics::MeshDrawRange& range = geometry.ranges.back();
    range.indexCount = static_cast<std::uint32_t>(geometry.indices.size()) - range.firstIndex;
}

// Appends the slot's triangles, cut to the clipping polygon while one is in force.
void AppendSlotTriangles(const float* positions, const float* uvs, size_t vertexCount,
                         const unsigned short* triangles, size_t indexCount, const SlotLook& look,
                         spine::SkeletonClipping& clipper, SkeletonGeometry& geometry) {
    if (!clipper.isClipping()) {
        AppendTriangles(positions, uvs, vertexCount, triangles, indexCount, look, geometry);
        return;
    }
    clipper.clipTriangles(positions, uvs, triangles, indexCount);
    const std::vector<std::uint32_t>& clipped = clipper.getClippedTriangles();
    AppendTriangles(clipper.getClippedVertices().data(), clipper.getClippedUVs().data(),
                    clipper.getClippedVertices().size() / 2, clipped.data(), clipped.size(), look,
                    geometry);
}

void AppendRegion(const spine::RegionAttachment& region, const spine::Slot& slot,
                  const SlotLook& look, Scratch& scratch, SkeletonGeometry& geometry) {
    geometry.textures.push_back(PageTexture(region.getRegion()));
    float corners[8];
    region.computeWorldVertices(slot.getBone(), corners, 0, 2);
    AppendSlotTriangles(corners, region.getUVs(), 4, kQuadTriangles, 6, look, scratch.clipper,
                        geometry);
}

void AppendMesh(const spine::MeshAttachment& mesh, const spine::Slot& slot, const SlotLook& look,
                Scratch& scratch, SkeletonGeometry& geometry) {
    if (Texture* texture = PageTexture(mesh.getRegion())) geometry.textures.push_back(texture);
    const size_t length = mesh.getWorldVerticesLength();
    scratch.positions.resize(length);
    mesh.computeWorldVertices(slot, 0, length, scratch.positions.data(), 0, 2);
    AppendSlotTriangles(scratch.positions.data(), mesh.getUVs().data(), length / 2,
                        mesh.getTriangles().data(), mesh.getTriangles().size(), look,
                        scratch.clipper, geometry);
}

void AppendAttachment(spine::Skeleton& skeleton, const spine::Slot& slot, float depth,
                      Scratch& scratch, SkeletonGeometry& geometry) {
    const spine::Attachment& attachment = *slot.getAttachment();
    switch (attachment.getType()) {
        case spine::AttachmentType::Region: {
            const auto& region = static_cast<const spine::RegionAttachment&>(attachment);
            AppendRegion(
                region, slot,
                LookOf(skeleton, slot, region.color, PageTexture(region.getRegion()), depth),
                scratch, geometry);
            break;
        }
        case spine::AttachmentType::Mesh: {
            const auto& mesh = static_cast<const spine::MeshAttachment&>(attachment);
            AppendMesh(mesh, slot,
                       LookOf(skeleton, slot, mesh.color, PageTexture(mesh.getRegion()), depth),
                       scratch, geometry);
            break;
        }
        case spine::AttachmentType::Clipping:
            scratch.clipper.clipStart(slot,
                                      static_cast<const spine::ClippingAttachment&>(attachment));
            break;
        default:
            break;  // bounding boxes, paths and points have no geometry
    }
}

// Texture 0 ends as the last page texture of the pose: what the editor shows, and what the draw
// ranges of pages without a texture draw with (every other range names its own page). Setting it
// copies the texture, names and all, so it is set only when it differs; a page without a texture
// is still reported.
void SetPageTexture(Renderer& renderer, const std::vector<Texture*>& textures) {
    if (std::find(textures.begin(), textures.end(), nullptr) != textures.end()) {
        renderer.UseSkeletonTexture(nullptr);
    }
    const auto last = std::find_if(textures.rbegin(), textures.rend(),
                                   [](const Texture* texture) { return texture != nullptr; });
    if (last != textures.rend()) renderer.UseSkeletonTexture(*last);
}

}  // namespace

void BuildSkeletonGeometry(spine::Skeleton& skeleton, SkeletonGeometry& geometry) {
    geometry.vertices.clear();
    geometry.darkColors.clear();
    geometry.indices.clear();
    geometry.ranges.clear();
    geometry.textures.clear();
    static Scratch scratch;
    float depth = 0.0f;
    bool twoColor = false;
    for (spine::Slot* slot : skeleton.getDrawOrder()) {
        // A slot on a bone that only other skins use is not shown.
        if (slot->getAttachment() != nullptr && slot->getBone().isActive()) {
            AppendAttachment(skeleton, *slot, depth, scratch, geometry);
            depth += kSlotDepthStep;
            twoColor = twoColor || slot->hasDarkColor();
        }
        scratch.clipper.clipEnd(*slot);
    }
    scratch.clipper.clipEnd();
    // Without two-colour slots the mesh needs no dark colour stream: shaders then read black.
    if (!twoColor) geometry.darkColors.clear();
}

void UploadSkeletonGeometry(const SkeletonGeometry& geometry, Graphics::Mesh& mesh) {
    mesh.SetVertices(geometry.vertices);
    mesh.SetDarkColors(geometry.darkColors);
    mesh.SetIndices(geometry.indices);
    mesh.SetDrawRanges(geometry.ranges);
}

void BuildSkeletonMesh(Animation& animation, Renderer& renderer) {
    spine::Skeleton* skeleton = animation.GetSkeleton();
    if (skeleton == nullptr) return;
    // Being unique is not enough: copies of a Renderer (an archetype's instances) share its mesh.
    Graphics::Mesh& own = animation.GetMesh();
    if (renderer.GetMeshCount() == 0 || !own.HasBuffers() ||
        !renderer.GetMesh(0).SharesBuffersWith(own)) {
        own = renderer.UseSkeletonMesh();
    }
    static SkeletonGeometry geometry;  // reused every frame, main thread only
    BuildSkeletonGeometry(*skeleton, geometry);
    SetPageTexture(renderer, geometry.textures);
    UploadSkeletonGeometry(geometry, renderer.GetMesh(0));
}
