#include "engine/graphics/Renderer.h"

#include <stdexcept>

#include "engine/core/Registration.h"
#include "engine/graphics/MeshManager.h"

Renderer& Renderer::operator=(const Renderer& other) {
    if (this == &other) return *this;
    material = other.material;
    meshes = other.meshes;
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
    renderer.property("Mesh", &Renderer::meshes).property("Material", &Renderer::material);
}
