#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/graphics/Mesh.h"

// The global store of meshes by name. Its entries carry the owner flag; what it hands out are
// copies sharing the entries' GPU data. A name is stored at most once. Needs the GL context.
namespace MeshManager {

// Stores a new mesh made from the lists; for a stored name, logs and returns the stored mesh.
Graphics::Mesh AddMesh(const std::string& name, const std::vector<Graphics::Vertex>& vertices,
                       const std::vector<std::uint32_t>& indices);

// A new empty mesh flagged unique, stored under a random decimal name that no stored mesh has.
Graphics::Mesh CreateUniqueMesh();

// A copy of the stored mesh; an empty handle (and a warning) when the name is not stored.
Graphics::Mesh GetMesh(const std::string& name);

// Stores mesh under its own name as an owner entry; false, leaving the store as it was, when the
// name is taken. The world file reader adds a world's meshes this way.
bool StoreMesh(const Graphics::Mesh& mesh);

// The mesh graphics start-up stores; every world has it.
inline const std::string UnitSquareName = "unit_square";

// Stores "unit_square"; graphics start-up calls it once.
void CreateBuiltInMeshes();

// The names of the unique meshes now stored.
std::unordered_set<std::string> GetUniqueMeshNames();

// Removes the stored meshes of those names; the GPU data of each goes with the last handle still
// holding it. Names not stored are passed over.
void ForgetMeshes(const std::unordered_set<std::string>& names);

// Deletes the GPU data of every stored mesh at once (handles still held elsewhere become empty
// in effect: they draw nothing) and empties the store. Graphics shutdown calls it.
void Clear();

const std::unordered_map<std::string, Graphics::Mesh>& GetMeshes();

}  // namespace MeshManager
