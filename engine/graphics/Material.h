#pragma once

#include <cstdint>
#include <memory>
#include <rttr/type>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/graphics/Shader.h"

namespace Graphics {

// The blend function a material draws with, reflected as "Blend Mode".
enum class BlendMode : std::int32_t {
    Opaque = 0,          // GL_ONE, GL_ZERO
    Transparent = 1,     // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
    Additive = 2,        // GL_SRC_ALPHA, GL_ONE
    Multiplicative = 3,  // GL_DST_COLOR, GL_ZERO
};

class Mesh;

// How a mesh is drawn: a shader, a blend mode and the values of the shader's uniforms. A value
// type: every copy clones the properties, so no property is shared between two materials. The
// property list is a copy of the shader's header defaults taken when the shader is set; the shader
// record belongs to ShaderManager and outlives the material.
//
// A property asked for that the material lacks is logged once per material and property name, not
// at every call, since behaviours set their colours every frame.
class Material {
public:
    Material() = default;
    Material(const Material& other);
    Material& operator=(const Material& other);
    virtual ~Material() = default;

    // By name through ShaderManager::GetShader; an unknown name leaves no shader and no properties.
    void SetShader(const std::string& shaderName);
    // Setting the shader the material already has keeps every value; any other shader (or none)
    // replaces the properties by clones of its defaults.
    void SetShader(Shader* shader);
    Shader* GetShader() const { return shader; }
    // A shader with a program: what any draw with this material needs.
    bool HasShaderProgram() const { return shader != nullptr && shader->HasProgram(); }

    bool IsEnabled() const { return enabled; }
    // Disabled materials are skipped by the draws. Returns the value given.
    bool SetEnabled(bool isEnabled) { return enabled = isEnabled; }

    BlendMode GetBlendMode() const { return blendMode; }
    void SetBlendMode(BlendMode mode) { blendMode = mode; }

    // Sets a Color, float or int property; a name the material lacks or a property of another type
    // is logged and ignored.
    template <class T>
    void SetProperty(const std::string& name, T value);

    // Slot n is the texture property "texture<n>". A null texture or a slot the shader does not
    // declare as a texture is logged and ignored.
    void SetTexture(int slot, const Texture* texture);
    // A copy of slot n's texture; a texture named "None" when there is no such texture property.
    Texture GetTexture(int slot) const;
    // Slot n's texture where the material keeps it, or null when there is no such texture
    // property. Valid until the slot is set again or the material changes its shader.
    const Texture* FindTexture(int slot) const;

    const MaterialPropertyMap& GetProperties() const { return properties; }
    // The property of that name, or null.
    std::shared_ptr<GenericMaterialProperty> GetProperty(const std::string& name) const;

    // True when both materials draw with the same shader, blend mode and enabled state and the same
    // value in every property but the "Color" tint: what batched sprites bring per instance.
    bool DrawsLike(const Material& other) const;
    // The "Color" property's value; opaque white when the material has no colour of that name.
    Color GetTint() const;

    // Sets the blend function and uploads every property; the shader's program must be in use.
    void Bind() const;
    // Sets the blend function alone.
    void BindBlendFunction() const;
    // Restores the shader's default uniforms and the blend function (GL_ONE, GL_ZERO).
    void Unbind() const;

#ifndef VONN_EDITOR
    // Draws the mesh's elements as primitive onto the output (see Graphics::DrawToOutput) with
    // whatever "Projection", "View" and "Model" the shader last received.
    void Draw(const Mesh& mesh, std::uint32_t primitive) const;
#endif

    RTTR_ENABLE()

private:
    // Replaces the properties by clones of source's (none for null) and indexes them.
    void TakeProperties(const MaterialPropertyMap* source);
    // The property of that name when it holds a T, else null after logging the property warning.
    template <class T>
    MaterialProperty<T>* FindTyped(const std::string& name) const;
    // Logs the warning under key unless this material already did.
    void WarnOnce(const std::string& key, const std::string& message) const;

    BlendMode blendMode = BlendMode::Opaque;
    Shader* shader = nullptr;
    bool enabled = true;
    MaterialPropertyMap properties;
    // The properties again, by name: the "Color" tint apart, the others sorted by name, each name
    // the one interned copy of it.
    const MaterialProperty<Color>* tint = nullptr;
    std::vector<std::pair<const std::string*, GenericMaterialProperty*>> stateProperties;
    // The warnings this material has logged; a new shader brings new properties and a clean slate.
    mutable std::unordered_set<std::string> warned;
};

template <class T>
void Material::SetProperty(const std::string& name, T value) {
    static_assert(std::is_same_v<T, Color> || std::is_same_v<T, float> || std::is_same_v<T, int>,
                  "Material::SetProperty takes a Graphics::Color, a float or an int");
    if (MaterialProperty<T>* property = FindTyped<T>(name)) property->value = value;
}

}  // namespace Graphics
