/*
 * Keeps every named mesh in one function-local map reached only through MeshStore, the only code
 * here that sets a handle's owner and unique flags. AddMesh, CreateUniqueMesh and StoreMesh all
 * store through Insert, while GetMesh and the getters hand out or read what is stored. Clear
 * deletes the GL objects of every entry in batched calls before emptying the map. ForgetMeshes
 * only erases entries and leaves the deleting to whichever handle lets go last.
 */
#include "engine/graphics/MeshManager.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/graphics/UnitSquare.h"

// The store's side of Mesh: the only code that sets a handle's owner and unique flags.
class MeshStore {
public:
    // A function-local static, so the map exists on first use whatever order static objects are
    // initialised in.
    static std::unordered_map<std::string, Graphics::Mesh>& Map() {
        static std::unordered_map<std::string, Graphics::Mesh> meshes;
        return meshes;
    }

    // emplace keeps an entry already stored under the name and returns that one, so callers check
    // the name first; otherwise the flags would land on the older entry.
    static Graphics::Mesh& Insert(const Graphics::Mesh& mesh, bool unique) {
        Graphics::Mesh& entry = Map().emplace(mesh.GetName(), mesh).first->second;
        entry.owner = true;
        entry.unique = unique;
        return entry;
    }

    // Deletes the GL objects of every entry with one call per kind and empties the store. Handles
    // still sharing those records see them emptied of GL names, so nothing is deleted twice.
    static void ReleaseAll() {
        auto& meshes = Map();
        std::vector<GLuint> arrays, vertexBuffers, indexBuffers;
        for (auto& entry : meshes) {
            Graphics::MeshBuffers* buffers = entry.second.buffers.get();
            if (!buffers) continue;
            arrays.push_back(buffers->vertexArray);
            vertexBuffers.push_back(buffers->vertexBuffer);
            indexBuffers.push_back(buffers->indexBuffer);
            if (buffers->darkColorBuffer) vertexBuffers.push_back(buffers->darkColorBuffer);
            // Zeroed names stop later releases of handles sharing this record from deleting these
            // objects a second time.
            buffers->Forget();
        }
        glDeleteBuffers(static_cast<GLsizei>(indexBuffers.size()), indexBuffers.data());
        glDeleteBuffers(static_cast<GLsizei>(vertexBuffers.size()), vertexBuffers.data());
        glDeleteVertexArrays(static_cast<GLsizei>(arrays.size()), arrays.data());
        meshes.clear();
    }
};

namespace MeshManager {

Graphics::Mesh AddMesh(const std::string& name, const std::vector<Graphics::Vertex>& vertices,
                       const std::vector<std::uint32_t>& indices) {
    auto& meshes = MeshStore::Map();
    if (auto stored = meshes.find(name); stored != meshes.end()) {
        LogMessage(
            1, "MeshManager: Mesh with name " + name + "already exists. Please use another name.");
        return stored->second;
    }
    return MeshStore::Insert(Graphics::Mesh(vertices, indices, name), false);
}

Graphics::Mesh CreateUniqueMesh() {
    auto& meshes = MeshStore::Map();
    std::string name;
    // Draws numbers until one is not a stored name, so the new entry never displaces an existing
    // mesh.
    do {
        name = std::to_string(std::rand());
    } while (meshes.count(name));
    return MeshStore::Insert(Graphics::Mesh({}, {}, name), true);
}

Graphics::Mesh GetMesh(const std::string& name) {
    auto& meshes = MeshStore::Map();
    if (auto stored = meshes.find(name); stored != meshes.end()) return stored->second;
    LogMessage(2,
               "MeshManager: Mesh named " + name + " is not found. Some entities may not render.");
    return {};
}

bool StoreMesh(const Graphics::Mesh& mesh) {
    // The check matters: Insert on a taken name would mark the older entry an owner and clear its
    // unique flag.
    if (MeshStore::Map().count(mesh.GetName())) return false;
    MeshStore::Insert(mesh, false);
    return true;
}

void CreateBuiltInMeshes() {
    AddMesh(UnitSquareName, Graphics::UnitSquareVertices, Graphics::UnitSquareIndices);
}

std::unordered_set<std::string> GetUniqueMeshNames() {
    std::unordered_set<std::string> names;
    for (const auto& [name, mesh] : MeshStore::Map()) {
        if (mesh.IsUnique()) names.insert(name);
    }
    return names;
}

// Only the store's copies are dropped; handles held elsewhere keep the GPU data alive until they
// go too.
void ForgetMeshes(const std::unordered_set<std::string>& names) {
    for (const std::string& name : names) MeshStore::Map().erase(name);
}

void Clear() {
    MeshStore::ReleaseAll();
}

const std::unordered_map<std::string, Graphics::Mesh>& GetMeshes() {
    return MeshStore::Map();
}

}  // namespace MeshManager
