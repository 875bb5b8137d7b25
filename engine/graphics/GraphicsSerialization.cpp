#include "engine/graphics/GraphicsSerialization.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/VariantSerialization.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/TextureManager.h"

namespace Graphics {

namespace {

constexpr const char* NoShaderName = "__None__";

// A vertex's members, written and read by one function: Archive is the output archive with a const
// vertex, or the input archive with one to fill. Vectors inside a vertex are plain numbers under
// the vector's key names.
template <class Archive, class Vector>
void VectorMembers(Archive& archive, const char* name, Vector& vector) {
    static const char* const keys[] = {"x", "y", "z", "w"};
    archive.setNextName(name);
    archive.startNode();
    for (int index = 0; index < vector.length(); ++index) {
        archive(cereal::make_nvp(keys[index], vector[index]));
    }
    archive.finishNode();
}

template <class Archive, class VertexObject>
void VertexMembers(Archive& archive, VertexObject& vertex) {
    archive.startNode();
    VectorMembers(archive, "Vertex Position", vertex.position);
    archive(cereal::make_nvp("U Coordinate", vertex.uv.x));
    archive(cereal::make_nvp("V Coordinate", vertex.uv.y));
    VectorMembers(archive, "Vertex Color", vertex.color);
    archive.finishNode();
}

// Reads the next member as an array into a list.
template <class Element, class LoadElement>
std::vector<Element> LoadList(cereal::JSONInputArchive& archive, const char* name,
                              LoadElement load) {
    std::vector<Element> list;
    LoadArray(archive, name, [&] { list.push_back(load()); });
    return list;
}

Mesh LoadGeometry(cereal::JSONInputArchive& archive, bool keepStored) {
    const std::vector<Vertex> vertices = LoadList<Vertex>(archive, nullptr, [&] {
        Vertex vertex;
        VertexMembers(archive, vertex);
        return vertex;
    });
    const std::vector<std::uint32_t> indices = LoadList<std::uint32_t>(archive, nullptr, [&] {
        std::uint32_t index = 0;
        archive.loadValue(index);
        return index;
    });
    std::string name;
    archive.loadValue(name);

    // An index past the vertex list would make the GPU read outside the buffer.
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            throw cereal::Exception("Mesh " + name + ": index " + std::to_string(index) +
                                    " lies outside its " + std::to_string(vertices.size()) +
                                    " vertices");
        }
    }
    if (keepStored) {
        const auto& stored = MeshManager::GetMeshes();
        if (const auto found = stored.find(name); found != stored.end()) return found->second;
    }
    return Mesh(vertices, indices, name);
}

// A name alone reads back only through the mesh store. A copy of geometry the store does not hold
// (an entity made from an archetype that carries its own mesh) keeps its geometry in the file.
bool IsReadBackByName(const Mesh& mesh) {
    return !mesh.HasBuffers() || MeshManager::GetMeshes().count(mesh.GetName()) != 0;
}

bool IsFirstMember(cereal::JSONInputArchive& archive, const char* key) {
    const char* name = archive.getNodeName();
    return name != nullptr && std::string(name) == key;
}

void SaveMaterial(cereal::JSONOutputArchive& archive, const Material& material) {
    archive(cereal::make_nvp("Render Type", static_cast<int>(material.GetBlendMode())));
    const Shader* shader = material.GetShader();
    archive(cereal::make_nvp("shaderName", shader ? shader->name : std::string(NoShaderName)));
    // By name: the property map's own order changes from copy to copy.
    std::vector<std::pair<std::string, const GenericMaterialProperty*>> properties;
    for (const auto& [name, property] : material.GetProperties()) {
        properties.emplace_back(name, property.get());
    }
    std::sort(properties.begin(), properties.end());
    for (const auto& [name, property] : properties) {
        archive.setNextName(name.c_str());
        SaveVariantElement(archive, property->GetValue());
    }
}

BlendMode ToBlendMode(int value) {
    if (value >= static_cast<int>(BlendMode::Opaque) &&
        value <= static_cast<int>(BlendMode::Multiplicative)) {
        return static_cast<BlendMode>(value);
    }
    Warning("Material Warning: Render Type %d is no blend mode; the material stays opaque.", value);
    return BlendMode::Opaque;
}

Material LoadMaterial(cereal::JSONInputArchive& archive) {
    Material material;
    if (IsFirstMember(archive, "Render Type")) {
        int blendMode = 0;
        archive.loadValue(blendMode);
        material.SetBlendMode(ToBlendMode(blendMode));
    }
    std::string shaderName;
    archive.loadValue(shaderName);
    material.SetShader(shaderName);

    while (const char* key = archive.getNodeName()) {
        const std::shared_ptr<GenericMaterialProperty> property = material.GetProperty(key);
        if (!property) {
            // Not read at all: a value the material cannot take must not load a texture either.
            archive.startNode();
            archive.finishNode();
            continue;
        }
        rttr::variant value;
        LoadVariantElement(archive, value);
        if (value.is_valid()) property->SetValue(value);
    }
    return material;
}

// A list element that holds no pass (one whose type this build lacks) is not written: an empty
// object would make the whole file unreadable.
void SavePassList(cereal::JSONOutputArchive& archive, const char* name,
                  const std::deque<rttr::variant>& passes) {
    SaveArray(archive, name, passes, [&](const rttr::variant& pass) {
        if (pass.is_valid()) SaveVariantElement(archive, pass);
    });
}

std::deque<rttr::variant> LoadPassList(cereal::JSONInputArchive& archive, const char* name) {
    const std::vector<rttr::variant> passes = LoadList<rttr::variant>(archive, name, [&] {
        rttr::variant pass;
        const std::string typeName = LoadVariantElement(archive, pass);
        if (!pass.is_valid()) {
            Warning("PostProcessingComponent Warning: pass type %s is not known; it is skipped.",
                    typeName.c_str());
        }
        return pass;
    });
    // Not a braced list: that would wrap the two iterators themselves in reflected values.
    return std::deque<rttr::variant>(passes.begin(), passes.end());
}

void SavePostProcessing(cereal::JSONOutputArchive& archive,
                        const PostProcessingComponent& component) {
    SavePassList(archive, "Passes", component.passes);
    SavePassList(archive, "UI Passes", component.uiPasses);
}

PostProcessingComponent LoadPostProcessing(cereal::JSONInputArchive& archive) {
    PostProcessingComponent component;
    component.passes = LoadPassList(archive, "Passes");
    component.uiPasses = LoadPassList(archive, "UI Passes");
    return component;
}

void SaveTextureName(cereal::JSONOutputArchive& archive, const Texture& texture) {
    archive(texture.GetName());
}

Texture LoadTextureByName(cereal::JSONInputArchive& archive) {
    std::string textureName;
    archive.loadValue(textureName);
    return Texture(*TextureManager::GetTexture(textureName));
}

// Every form writes its members into a member keyed by the given name, and reads them back from
// the next member.
template <class T, class Save, class Load>
void RegisterMemberForm(Save save, Load load) {
    RegisterVariantForm(rttr::type::get<T>(),
                        {[save](cereal::JSONOutputArchive& archive, const rttr::variant& value,
                                const std::string& name) {
                             archive.setNextName(name.c_str());
                             archive.startNode();
                             save(archive, *HeldObject<T>(value));
                             archive.finishNode();
                         },
                         [load](cereal::JSONInputArchive& archive, rttr::variant& value) {
                             archive.startNode();
                             value = load(archive);
                             archive.finishNode();
                         }});
}

void RegisterForms() {
    RegisterMemberForm<Material>(SaveMaterial, LoadMaterial);
    RegisterMemberForm<Mesh>(SaveMeshObject, [](cereal::JSONInputArchive& archive) {
        return LoadMeshObject(archive, false);
    });
    RegisterMemberForm<Texture>(SaveTextureName, LoadTextureByName);
    RegisterMemberForm<PostProcessingComponent>(SavePostProcessing, LoadPostProcessing);
}

const bool formsRegistered = (RegisterForms(), true);

}  // namespace

void SaveMeshObject(cereal::JSONOutputArchive& archive, const Mesh& mesh) {
    if (mesh.IsUnique()) {
        archive(cereal::make_nvp("unique", true));
        return;
    }
    if (!mesh.IsOwner() && IsReadBackByName(mesh)) {
        archive(mesh.GetName());
        return;
    }
    SaveArray(archive, "vertex", mesh.GetVertices(),
              [&](const Vertex& vertex) { VertexMembers(archive, vertex); });
    SaveArray(archive, "index", mesh.GetIndices(), [&](std::uint32_t index) { archive(index); });
    archive(mesh.GetName());
}

Mesh LoadMeshObject(cereal::JSONInputArchive& archive, bool keepStored) {
    if (IsFirstMember(archive, "vertex")) return LoadGeometry(archive, keepStored);
    if (IsFirstMember(archive, "unique")) {
        bool unique = false;
        archive.loadValue(unique);
        return MeshManager::CreateUniqueMesh();
    }
    std::string name;
    archive.loadValue(name);
    return MeshManager::GetMesh(name);
}

}  // namespace Graphics
