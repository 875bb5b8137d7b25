#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <rttr/type>
#include <string>
#include <vector>

#include "engine/graphics/MeshDrawRange.h"
#include "engine/graphics/MeshQuad.h"
#include "engine/graphics/Vertex.h"

class MeshStore;

namespace Graphics {
// The vertex attribute of the optional dark colour stream; clear of the particle instance data.
inline constexpr unsigned DarkColorAttribute = 6;
}  // namespace Graphics

namespace Graphics {

// The GL objects behind a mesh, shared by every handle copied from it. They are deleted when the
// last handle lets go, or all at once by MeshManager::Clear at graphics shutdown; with no GL
// context current nothing is deleted (the context took them with it).
struct MeshBuffers {
    std::uint32_t vertexArray = 0;
    std::uint32_t vertexBuffer = 0;
    std::uint32_t indexBuffer = 0;
    // Size of the vertex storage at its last allocation.
    std::uint64_t vertexBytes = 0;
    // Indices the mesh draws: the count last uploaded.
    std::uint64_t indexCount = 0;
    // The optional per-vertex dark colours (0 until first set) and the index runs with blends of
    // their own (none: one draw with the material's blend).
    std::uint32_t darkColorBuffer = 0;
    bool darkColorsEnabled = false;
    std::vector<MeshDrawRange> drawRanges;
    // The rectangle the last vertices make, if they make one, and the last indices if there were
    // six: what Mesh::GetQuad answers from.
    MeshQuad quad;
    std::array<std::uint32_t, 6> quadIndices{};
    bool sixIndices = false;

    MeshBuffers() = default;
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;
    ~MeshBuffers();

    // Forgets the GL names without deleting them (they were deleted elsewhere).
    void Forget() { vertexArray = vertexBuffer = indexBuffer = darkColorBuffer = 0; }
};

// A cheap handle to an indexed mesh of Vertex data. Copies share the GPU data: changes made
// through any handle are seen by all. The owner flag marks the handle made from vertex data and the
// mesh store's own entries (copies never have it); the unique flag marks meshes made by
// MeshManager::CreateUniqueMesh and travels with copies.
class Mesh {
public:
    // An empty handle: no GPU data, draws nothing.
    Mesh() = default;
    // Uploads the lists into new GPU objects; needs the GL context. Empty lists are allowed.
    Mesh(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
         const std::string& name);
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    virtual ~Mesh() = default;

    // Replace the GPU data; vertex storage only grows. Logged and ignored on an empty handle.
    void SetVertices(const std::vector<Vertex>& vertices);
    void SetIndices(const std::vector<std::uint32_t>& indices);

    // The second colour of each vertex, which two-colour tinting gives the dark parts of a
    // texture; shaders read it as attribute DarkColorAttribute. Empty stops the stream: the
    // attribute then reads black, which tints nothing. Logged and ignored on an empty handle.
    void SetDarkColors(const std::vector<glm::vec4>& colors);
    // True while the dark colour stream is on.
    bool HasDarkColors() const { return buffers && buffers->darkColorsEnabled; }
    // Index runs drawn each with its own blend function; empty draws the whole mesh with the
    // material's.
    void SetDrawRanges(const std::vector<MeshDrawRange>& ranges);
    const std::vector<MeshDrawRange>& GetDrawRanges() const;

    // The rectangle the mesh draws whole, its texture laid straight on it; null for any other
    // mesh.
    const MeshQuad* GetQuad() const;

    // Read the GPU data back; empty for an empty handle or when the buffer cannot be mapped.
    std::vector<Vertex> GetVertices() const;
    std::vector<std::uint32_t> GetIndices() const;

    std::uint64_t GetIndexCount() const { return buffers ? buffers->indexCount : 0; }
    std::uint32_t GetVertexArray() const { return buffers ? buffers->vertexArray : 0; }
    // The buffers behind the vertex array, for vertex arrays that read them beside other data.
    std::uint32_t GetVertexBuffer() const { return buffers ? buffers->vertexBuffer : 0; }
    std::uint32_t GetIndexBuffer() const { return buffers ? buffers->indexBuffer : 0; }
    bool HasBuffers() const { return buffers != nullptr; }
    // True when both handles draw the same GPU data.
    bool SharesBuffersWith(const Mesh& other) const { return buffers == other.buffers; }

    const std::string& GetName() const { return name; }
    bool IsOwner() const { return owner; }
    bool IsUnique() const { return unique; }

    RTTR_ENABLE()

private:
    friend class ::MeshStore;

    void Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices);
    void NoteIndices(const std::vector<std::uint32_t>& indices);

    std::shared_ptr<MeshBuffers> buffers;
    std::string name;
    bool owner = false;
    bool unique = false;
};

}  // namespace Graphics
