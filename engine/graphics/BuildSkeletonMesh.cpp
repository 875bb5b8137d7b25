#include "engine/graphics/BuildSkeletonMesh.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/graphics/Animation.h"
#include "engine/graphics/Renderer.h"
#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"

namespace {

constexpr float kSlotDepthStep = 0.001f;
constexpr std::uint32_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

Texture* PageTexture(const spine::AtlasRegion* region) {
    return region && region->page ? static_cast<Texture*>(region->page->getRendererObject())
                                  : nullptr;
}

glm::vec4 SlotColor(spine::Skeleton& skeleton, const spine::Slot& slot) {
    const spine::Color& a = skeleton.getColor();
    const spine::Color& b = slot.getColor();
    return glm::clamp(glm::vec4(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a), 0.0f, 1.0f);
}

void AppendRegion(const spine::RegionAttachment& region, const spine::Slot& slot, float depth,
                  const glm::vec4& color, SkeletonGeometry& geometry) {
    geometry.textures.push_back(PageTexture(region.getRegion()));
    float corners[8];
    region.computeWorldVertices(slot.getBone(), corners, 0, 2);
    const float* uvs = region.getUVs();
    const auto base = static_cast<std::uint32_t>(geometry.vertices.size());
    for (int k = 0; k < 4; ++k) {
        geometry.vertices.push_back({{corners[k * 2], corners[k * 2 + 1], depth},
                                     {uvs[k * 2], 1.0f - uvs[k * 2 + 1]},
                                     color});
    }
    for (std::uint32_t index : kQuadIndices) geometry.indices.push_back(base + index);
}

void AppendMesh(const spine::MeshAttachment& mesh, const spine::Slot& slot, float depth,
                const glm::vec4& color, std::vector<float>& positions, SkeletonGeometry& geometry) {
    if (Texture* texture = PageTexture(mesh.getRegion())) geometry.textures.push_back(texture);
    const size_t length = mesh.getWorldVerticesLength();
    positions.resize(length);
    mesh.computeWorldVertices(slot, 0, length, positions.data(), 0, 2);
    const std::vector<float>& uvs = mesh.getUVs();
    const auto base = static_cast<std::uint32_t>(geometry.vertices.size());
    for (size_t k = 0; k < length; k += 2) {
        geometry.vertices.push_back(
            {{positions[k], positions[k + 1], depth}, {uvs[k], 1.0f - uvs[k + 1]}, color});
    }
    for (unsigned short index : mesh.getTriangles()) geometry.indices.push_back(base + index);
}

// Texture 0 ends as the last page texture of the pose. Setting it copies the texture, names and
// all, so it is set only when it differs; a page without a texture is still reported.
void SetPageTexture(Graphics::Material& material, const std::vector<Texture*>& textures) {
    if (std::find(textures.begin(), textures.end(), nullptr) != textures.end()) {
        material.SetTexture(0, nullptr);
    }
    const auto last = std::find_if(textures.rbegin(), textures.rend(),
                                   [](const Texture* texture) { return texture != nullptr; });
    if (last != textures.rend() && material.GetTexture(0) != **last) {
        material.SetTexture(0, *last);
    }
}

}  // namespace

void BuildSkeletonGeometry(spine::Skeleton& skeleton, SkeletonGeometry& geometry) {
    geometry.vertices.clear();
    geometry.indices.clear();
    geometry.textures.clear();
    static std::vector<float> positions;  // scratch for mesh world positions, main thread only
    float depth = 0.0f;
    for (spine::Slot* slot : skeleton.getDrawOrder()) {
        const spine::Attachment* attachment = slot->getAttachment();
        if (attachment == nullptr) continue;
        const glm::vec4 color = SlotColor(skeleton, *slot);
        switch (attachment->getType()) {
            case spine::AttachmentType::Region:
                AppendRegion(static_cast<const spine::RegionAttachment&>(*attachment), *slot, depth,
                             color, geometry);
                break;
            case spine::AttachmentType::Mesh:
                AppendMesh(static_cast<const spine::MeshAttachment&>(*attachment), *slot, depth,
                           color, positions, geometry);
                break;
            default:
                break;  // bounding boxes, paths, points and clipping have no geometry
        }
        depth += kSlotDepthStep;
    }
}

void BuildSkeletonMesh(Animation& animation, Renderer& renderer) {
    spine::Skeleton* skeleton = animation.GetSkeleton();
    if (skeleton == nullptr) return;
    // Being unique is not enough: copies of a Renderer (an archetype's instances) share its mesh.
    Graphics::Mesh& own = animation.GetMesh();
    if (renderer.GetMeshCount() == 0 || !own.HasBuffers() ||
        !renderer.GetMesh(0).SharesBuffersWith(own)) {
        renderer.ClearMeshes();
        renderer.AddMesh();
        own = renderer.GetMesh(0);
    }
    static SkeletonGeometry geometry;  // reused every frame, main thread only
    BuildSkeletonGeometry(*skeleton, geometry);
    SetPageTexture(renderer.material, geometry.textures);
    Graphics::Mesh& mesh = renderer.GetMesh(0);
    mesh.SetVertices(geometry.vertices);
    mesh.SetIndices(geometry.indices);
}
