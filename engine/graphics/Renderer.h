#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

// Makes an entity visible: a list of meshes drawn with one material. Copies clone the material's
// properties and share the meshes' GPU data. Reflected as "Renderer" with "Mesh" (the list) and
// "Material", in that order.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other) = default;
    Renderer& operator=(const Renderer& other);

    // Throws std::out_of_range when index >= GetMeshCount(); callers test the count first.
    Graphics::Mesh& GetMesh(std::size_t index);
    std::size_t GetMeshCount() const { return meshes.size(); }

    // Appends a new, empty unique mesh from the mesh store.
    void AddMesh();
    // Drops every handle; the meshes stay in the store.
    void ClearMeshes() { meshes.clear(); }
    // The stored mesh of that name (an empty handle when not stored) replaces the mesh at index,
    // or is appended when index >= GetMeshCount().
    void SetMesh(const std::string& meshName, std::size_t index);
    // As SetMesh, but inserted before the mesh at index instead of replacing it.
    void InsertMesh(const std::string& meshName, std::size_t index);

    Graphics::Material material;
    std::vector<Graphics::Mesh> meshes;

    RTTR_ENABLE(Component)

private:
    void PlaceMesh(const std::string& meshName, std::size_t index, bool replace);
};
