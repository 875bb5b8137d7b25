/*
 * Collects debug line requests into two vertex lists and draws each list through one shared mesh.
 * Each Draw call appends segment endpoint pairs, tinted with the colour, to the world or interface
 * list. RenderWorldLines and RenderUILines refill the mesh from their list and draw it as
 * GL_LINES. Clear empties only the vertices, so the index lists and all capacity carry over to
 * later frames. Both lists share the mesh, so Render sets its vertices and indices again before
 * every draw.
 */
#include "engine/graphics/DebugDraw.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/DebugLineGeometry.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/Vertex.h"

namespace {

struct LineList {
    std::vector<Graphics::Vertex> vertices;
    // 0, 1, 2, ... up to the largest vertex count drawn so far; never shrinks.
    std::vector<std::uint32_t> indices;
    // The first vertex-count entries of indices, handed to the mesh; keeps its capacity.
    std::vector<std::uint32_t> drawnIndices;
};

struct DebugLines {
    LineList world;
    LineList interface;
    Graphics::Mesh mesh;
    bool shown = true;
};

// Never destroyed: the mesh handle may own GL buffers, and nothing touches GL after exit begins.
DebugLines& Lines() {
    static DebugLines* lines = new DebugLines();
    return *lines;
}

#ifdef VONN_EDITOR
// Points is any range of glm::vec3 whose consecutive pairs form segments. Each point becomes one
// vertex with zero texture coordinates and the colour as RGBA.
template <class Points>
void Append(LineList& list, const Points& points, const Graphics::Color& colour) {
    const glm::vec4 rgba = colour.ToVec4();
    for (const glm::vec3& point : points) {
        list.vertices.push_back(Graphics::Vertex{point, glm::vec2(0.0f), rgba});
    }
}
#endif

void Render(LineList& list, std::uint32_t framebuffer) {
    DebugLines& lines = Lines();
    if (list.vertices.empty() || !lines.shown) return;
    // Looked up on each draw: a shader kept from before a reload of the shaders would be gone.
    Graphics::Shader* shader = ShaderManager::GetShader("engine_DebugLine");
    if (shader == nullptr) return;

    const std::size_t count = list.vertices.size();
    // Indices only grow. With 8 stored and 12 vertices, indices 8 to 11 are appended. With 20
    // stored and 12 vertices, none are appended, and only the first 12 are handed to the mesh.
    for (std::size_t i = list.indices.size(); i < count; ++i) {
        list.indices.push_back(static_cast<std::uint32_t>(i));
    }
    // A zero index count is taken as no mesh yet, either before the first draw or after ResetMesh,
    // and a unique mesh is made then.
    if (lines.mesh.GetIndexCount() == 0) lines.mesh = MeshManager::CreateUniqueMesh();
    lines.mesh.SetVertices(list.vertices);
    list.drawnIndices.assign(list.indices.begin(), list.indices.begin() + count);
    lines.mesh.SetIndices(list.drawnIndices);
    Graphics::DrawMeshWithShader(shader, lines.mesh, GL_LINES, framebuffer);
}

}  // namespace

namespace DebugDraw {

#ifdef VONN_EDITOR
void DrawRect(const glm::vec3& centre, float width, float height, const Graphics::Color& colour) {
    Append(Lines().world, DebugLineGeometry::RectOutline(centre, width, height), colour);
}

void DrawUIRect(const glm::vec3& centre, float width, float height, const Graphics::Color& colour) {
    Append(Lines().interface, DebugLineGeometry::RectOutline(centre, width, height), colour);
}

void DrawLine(const glm::vec3& from, const glm::vec3& to, const Graphics::Color& colour) {
    Append(Lines().world, std::initializer_list<glm::vec3>{from, to}, colour);
}

void DrawCircle(const glm::vec2& centre, float radius, const Graphics::Color& colour) {
    Append(Lines().world, DebugLineGeometry::CircleOutline(centre, radius), colour);
}

void DrawDashedCircle(const glm::vec3& centre, float radius, const Graphics::Color& colour) {
    Append(Lines().world, DebugLineGeometry::DashedCircleOutline(centre, radius), colour);
}
#else
void DrawRect(const glm::vec3&, float, float, const Graphics::Color&) {}
void DrawUIRect(const glm::vec3&, float, float, const Graphics::Color&) {}
void DrawLine(const glm::vec3&, const glm::vec3&, const Graphics::Color&) {}
void DrawCircle(const glm::vec2&, float, const Graphics::Color&) {}
void DrawDashedCircle(const glm::vec3&, float, const Graphics::Color&) {}
#endif

void RenderWorldLines(std::uint32_t framebuffer) {
    if (Lines().world.vertices.empty()) return;
    // Depth writes are off while the lines draw, so they do not hide later draws by depth. The
    // mask is set back to GL_TRUE afterwards, not to its earlier value. The empty check above
    // skips both mask changes when there is nothing to draw.
    glDepthMask(GL_FALSE);
    Render(Lines().world, framebuffer);
    glDepthMask(GL_TRUE);
}

void RenderUILines(std::uint32_t framebuffer) {
    Render(Lines().interface, framebuffer);
}

void Clear() {
    // Indices, the mesh and the shown flag are kept, so the next frame reuses them.
    Lines().world.vertices.clear();
    Lines().interface.vertices.clear();
}

void SetShown(bool shown) {
    Lines().shown = shown;
}

bool IsShown() {
    return Lines().shown;
}

void ResetMesh() {
    Lines().mesh = Graphics::Mesh();
}

std::size_t GetWorldVertexCount() {
    return Lines().world.vertices.size();
}
std::size_t GetUIVertexCount() {
    return Lines().interface.vertices.size();
}

}  // namespace DebugDraw

// Example: with centre (0, 0) and size (4, 2), half is (2, 1). The point (1.9, 0.5) is inside, and
// (2, 0) is not.
bool IsPointInRect(const glm::vec2& centre, const glm::vec2& size, const glm::vec2& point) {
    const glm::vec2 half = size * 0.5f;
    return point.x > centre.x - half.x && point.x < centre.x + half.x &&
           point.y > centre.y - half.y && point.y < centre.y + half.y;
}
