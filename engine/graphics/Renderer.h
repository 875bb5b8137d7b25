#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"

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

    // A skeleton draws through its renderer (BuildSkeletonMesh): its posed mesh and atlas page
    // stand in for the meshes and the first texture set on the renderer, which are kept. These
    // put the stand-ins in place; UseSkeletonMesh answers the one new unique mesh that now stands
    // for the meshes (every earlier mesh handle of the list is dropped).
    Graphics::Mesh& UseSkeletonMesh();
    void UseSkeletonTexture(const Texture* page);

    // The meshes and material as set on the renderer (by a file, an archetype or the designer),
    // not as a skeleton draws them: the reflected "Mesh" and "Material", which files are written
    // from. Setting either drops the kept value: a skeleton takes its place again from the new one.
    std::vector<Graphics::Mesh> GetSetMeshes() const;
    void SetMeshes(std::vector<Graphics::Mesh> set);
    Graphics::Material GetSetMaterial() const;
    void SetMaterial(Graphics::Material set);

    Graphics::Material material;
    std::vector<Graphics::Mesh> meshes;

    RTTR_ENABLE(Component)

private:
    void PlaceMesh(const std::string& meshName, std::size_t index, bool replace);

    // What a skeleton's stand-ins replaced; empty while none did.
    std::optional<std::vector<Graphics::Mesh>> meshesSet;
    std::optional<Texture> textureSet;
};
