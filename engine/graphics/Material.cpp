#include "engine/graphics/Material.h"

#include <epoxy/gl.h>

#include <rttr/registration>

#include "engine/core/Log.h"
#include "engine/graphics/ShaderManager.h"

namespace Graphics {

Material::Material(const Material& other)
    : blendMode(other.blendMode), shader(other.shader), enabled(other.enabled) {
    if (shader) CloneProperties(other.properties);
}

Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    properties.clear();
    shader = other.shader;
    if (shader) CloneProperties(other.properties);
    enabled = other.enabled;
    blendMode = other.blendMode;
    return *this;
}

void Material::CloneProperties(const MaterialPropertyMap& source) {
    for (const auto& [name, property] : source) properties.emplace(name, property->Clone());
}

void Material::SetShader(const std::string& shaderName) {
    SetShader(ShaderManager::GetShader(shaderName));
}

void Material::SetShader(Shader* newShader) {
    if (newShader == shader) return;
    shader = newShader;
    properties.clear();
    if (shader) CloneProperties(shader->GetProperties());
}

std::shared_ptr<GenericMaterialProperty> Material::GetProperty(const std::string& name) const {
    auto found = properties.find(name);
    return found == properties.end() ? nullptr : found->second;
}

template <class T>
MaterialProperty<T>* Material::FindTyped(const std::string& name) const {
    auto found = properties.find(name);
    if (found == properties.end() ||
        found->second->GetGLType() != MaterialPropertyType<T>::glType) {
        Log(2,
            "Material Warning: property %s is invalid, please check the proper type and value "
            "type of the property.",
            name.c_str());
        return nullptr;
    }
    return dynamic_cast<MaterialProperty<T>*>(found->second.get());
}

template MaterialProperty<Color>* Material::FindTyped<Color>(const std::string&) const;
template MaterialProperty<float>* Material::FindTyped<float>(const std::string&) const;
template MaterialProperty<int>* Material::FindTyped<int>(const std::string&) const;

void Material::SetTexture(int slot, const Texture* texture) {
    if (!texture) {
        Log(2, "Material Warning: Unable to set texture, texture number or texture is invalid.");
        return;
    }
    if (auto* property = FindTyped<Texture>("texture" + std::to_string(slot))) {
        property->value = *texture;
    }
}

Texture Material::GetTexture(int slot) const {
    if (!shader) return {};
    auto found = properties.find("texture" + std::to_string(slot));
    if (found == properties.end() || found->second->GetGLType() != GL_SAMPLER_2D) return {};
    auto* property = dynamic_cast<const MaterialProperty<Texture>*>(found->second.get());
    return property ? property->value : Texture();
}

void Material::Bind() const {
    switch (blendMode) {
        case BlendMode::Opaque:
            glBlendFunc(GL_ONE, GL_ZERO);
            break;
        case BlendMode::Transparent:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case BlendMode::Multiplicative:
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
    }
    for (const auto& entry : properties) entry.second->Bind();
}

void Material::Unbind() const {
    if (shader) shader->BindDefaultProperties();
    glBlendFunc(GL_ONE, GL_ZERO);
}

}  // namespace Graphics

RTTR_REGISTRATION {
    using Graphics::BlendMode;
    rttr::registration::enumeration<BlendMode>("Blend Mode")(
        rttr::value("Opaque", BlendMode::Opaque),
        rttr::value("Transparent", BlendMode::Transparent),
        rttr::value("Additive", BlendMode::Additive),
        rttr::value("Multiplicative", BlendMode::Multiplicative));
    rttr::registration::class_<Graphics::Material>("Graphics::Material")
        .constructor<>()(rttr::policy::ctor::as_object)
        .constructor<const Graphics::Material&>()(rttr::policy::ctor::as_object);
}
