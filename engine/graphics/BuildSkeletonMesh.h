#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/MeshDrawRange.h"
#include "engine/graphics/Vertex.h"

class Animation;
class Renderer;
class Texture;
namespace Graphics {
class Mesh;
}
namespace spine {
class Skeleton;
}

// The geometry of one skeleton pose, in skeleton space: one quad per region attachment and the
// triangles of each mesh attachment, slot by slot in draw order (slots on inactive bones left out),
// each slot with an attachment 0.001 higher in z than the one before, cut to the polygon of any
// clipping attachment in force. Vertices take the skeleton's colour times the slot's times the
// attachment's; V is flipped (1 - v) for the texture store's images.
struct SkeletonGeometry {
    std::vector<Graphics::Vertex> vertices;
    // Per vertex, the slot's dark colour (black for slots without two-colour tint); empty when no
    // slot has two-colour tint.
    std::vector<glm::vec4> darkColors;
    std::vector<std::uint32_t> indices;
    // The runs of indices whose slots share a blend mode and an atlas page, in draw order; each
    // names its page's texture (null when the page has none).
    std::vector<Graphics::MeshDrawRange> ranges;
    // The page texture of every region attachment (null when its page has none) and of every mesh
    // attachment whose page has one, in draw order: what the material's texture 0 is set to.
    std::vector<Texture*> textures;
};

// Fills geometry (emptied first; its storage is reused) from the skeleton's current world
// transform.
void BuildSkeletonGeometry(spine::Skeleton& skeleton, SkeletonGeometry& geometry);

// Replaces the mesh's vertices, dark colours, indices and draw ranges by the geometry's. Needs the
// GL context.
void UploadSkeletonGeometry(const SkeletonGeometry& geometry, Graphics::Mesh& mesh);

// Rebuilds the renderer's first mesh from the animation's skeleton and sets texture 0 of its
// material; a renderer whose first mesh is not the animation's own (missing, shared, or another
// entity's) gets one new unique mesh, which the animation keeps as its own. Needs the GL context.
// Does nothing when the animation has no skeleton.
void BuildSkeletonMesh(Animation& animation, Renderer& renderer);
