#include "engine/graphics/Renderer.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Registration.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/TextureManager.h"

Renderer& Renderer::operator=(const Renderer& other) {
    if (this == &other) return *this;
    material = other.material;
    meshes = other.meshes;
    meshesSet = other.meshesSet;
    textureSet = other.textureSet;
    return *this;
}

Graphics::Mesh& Renderer::GetMesh(std::size_t index) {
    if (index >= meshes.size()) {
        throw std::out_of_range("Critical Renderer Error: Mesh index is out of range!");
    }
    return meshes[index];
}

void Renderer::AddMesh() {
    meshes.push_back(MeshManager::CreateUniqueMesh());
}

void Renderer::SetMesh(const std::string& meshName, std::size_t index) {
    PlaceMesh(meshName, index, true);
}

void Renderer::InsertMesh(const std::string& meshName, std::size_t index) {
    PlaceMesh(meshName, index, false);
}

// A copy of a renderer a skeleton draws through holds the skeleton's unique mesh: that is no mesh
// anyone set, and what was set is kept already.
Graphics::Mesh& Renderer::UseSkeletonMesh() {
    const bool holdsSkeletonMesh = meshes.size() == 1 && meshes.front().IsUnique();
    if (!meshesSet || !holdsSkeletonMesh) meshesSet = meshes;
    meshes.clear();
    AddMesh();
    return meshes.front();
}

// Atlas pages are internal textures: one in the slot was put there by a skeleton, any other was
// set on the renderer.
// Asked for every skeleton every frame: the page in place is looked at where it is kept, not
// copied, so a frame that changes nothing allocates nothing.
void Renderer::UseSkeletonTexture(const Texture* page) {
    const Texture none;
    const Texture* found = material.FindTexture(0);
    const Texture& current = found ? *found : none;
    if (page != nullptr && current == *page) return;
    if (TextureManager::GetInternalTextures().count(current.GetName()) == 0) textureSet = current;
    material.SetTexture(0, page);
}

std::vector<Graphics::Mesh> Renderer::GetSetMeshes() const {
    return meshesSet ? *meshesSet : meshes;
}

void Renderer::SetMeshes(std::vector<Graphics::Mesh> set) {
    meshes = std::move(set);
    meshesSet.reset();
}

Graphics::Material Renderer::GetSetMaterial() const {
    Graphics::Material set = material;
    if (textureSet) set.SetTexture(0, &*textureSet);
    return set;
}

void Renderer::SetMaterial(Graphics::Material set) {
    material = std::move(set);
    textureSet.reset();
}

void Renderer::PlaceMesh(const std::string& meshName, std::size_t index, bool replace) {
    Graphics::Mesh mesh = MeshManager::GetMesh(meshName);
    if (index >= meshes.size()) {
        meshes.push_back(std::move(mesh));
    } else if (replace) {
        meshes[index] = std::move(mesh);
    } else {
        meshes.insert(meshes.begin() + static_cast<std::ptrdiff_t>(index), std::move(mesh));
    }
}

RTTR_REGISTRATION {
    rttr::registration::class_<Graphics::Mesh>("Graphics::Mesh")
        .constructor<>()(rttr::policy::ctor::as_object)
        .constructor<const Graphics::Mesh&>()(rttr::policy::ctor::as_object);
    rttr::registration::class_<std::vector<Graphics::Mesh>>("vector<Graphics::Mesh>")
        .constructor<>()(rttr::policy::ctor::as_object)
        .constructor<const std::vector<Graphics::Mesh>&>()(rttr::policy::ctor::as_object);

    rttr::registration::class_<Renderer> renderer("Renderer");
    AddComponentConstructors(renderer);
    renderer.property("Mesh", &Renderer::GetSetMeshes, &Renderer::SetMeshes)
        .property("Material", &Renderer::GetSetMaterial, &Renderer::SetMaterial);
}
