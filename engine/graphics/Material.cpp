/*
 * Turns a shader, a blend mode and cloned uniform values into GL state for a draw. Setting a
 * shader or copying a material goes through TakeProperties, which rebuilds the property map along
 * with the tint pointer and the name-sorted list that DrawsLike walks. Typed lookups log a missing
 * property once per material through WarnOnce. Bind sets the blend function and uploads every
 * property; Unbind restores the shader's defaults and opaque blending.
 */
#include "engine/graphics/Material.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <mutex>
#include <rttr/registration>

#include "engine/core/Log.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ShaderManager.h"

namespace Graphics {

namespace {
// A property of this name holding a GL_RGBA value becomes the tint, kept out of the DrawsLike
// comparison.
const std::string TintName = "Color";

// One stored copy of every property name any material has held, kept for the program's life:
// materials compare names by address.
const std::string* InternedName(const std::string& name) {
    static std::mutex guard;
    static std::unordered_set<std::string> names;
    const std::lock_guard<std::mutex> lock(guard);
    // insert returns the existing element for a name seen before, so equal names always yield the
    // same address; unordered_set elements keep their addresses across rehashing.
    return &*names.insert(name).first;
}
}  // namespace

Material::Material(const Material& other)
    : blendMode(other.blendMode), shader(other.shader), enabled(other.enabled) {
    TakeProperties(shader ? &other.properties : nullptr);
}

Material& Material::operator=(const Material& other) {
    // Without this, TakeProperties would clear the very map it is about to clone from.
    if (this == &other) return *this;
    shader = other.shader;
    TakeProperties(shader ? &other.properties : nullptr);
    enabled = other.enabled;
    blendMode = other.blendMode;
    return *this;
}

void Material::TakeProperties(const MaterialPropertyMap* source) {
    properties.clear();
    stateProperties.clear();
    // The tint and stateProperties point into properties, so they are dropped together before any
    // early return.
    tint = nullptr;
    if (source == nullptr) return;
    for (const auto& [name, property] : *source) properties.emplace(name, property->Clone());
    // The index is built over the clones just made, not over source, so every pointer refers to
    // this material's own properties.
    for (const auto& [name, property] : properties) {
        // A "Color" of another type is treated like any other property and is compared in
        // DrawsLike.
        if (name == TintName && property->GetGLType() == GL_RGBA) {
            tint = static_cast<const MaterialProperty<Color>*>(property.get());
        } else {
            stateProperties.emplace_back(InternedName(name), property.get());
        }
    }
    // Sorting by name content lines two materials with the same names up at the same positions,
    // whatever order the map iterates in.
    std::sort(stateProperties.begin(), stateProperties.end(),
              [](const auto& a, const auto& b) { return *a.first < *b.first; });
}

void Material::SetShader(const std::string& shaderName) {
    SetShader(ShaderManager::GetShader(shaderName));
}

void Material::SetShader(Shader* newShader) {
    // Returning here also keeps the warnings already logged.
    if (newShader == shader) return;
    shader = newShader;
    warned.clear();
    TakeProperties(shader ? &shader->defaultProperties : nullptr);
}

void Material::WarnOnce(const std::string& key, const std::string& message) const {
    // insert fails for a key already present, which is what limits each warning to one log per
    // material.
    if (!warned.insert(key).second) return;
    LogMessage(2, message);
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
        // Keyed by name alone, so a name asked for with two wrong types warns once.
        WarnOnce(name, "Material Warning: property " + name +
                           " is invalid, please check the proper type and value type of the "
                           "property. ");
        return nullptr;
    }
    return dynamic_cast<MaterialProperty<T>*>(found->second.get());
}

// SetProperty is defined in the header and calls FindTyped, so these three types are instantiated
// here; Texture needs none, since only this file asks for it.
template MaterialProperty<Color>* Material::FindTyped<Color>(const std::string&) const;
template MaterialProperty<float>* Material::FindTyped<float>(const std::string&) const;
template MaterialProperty<int>* Material::FindTyped<int>(const std::string&) const;

void Material::SetTexture(int slot, const Texture* texture) {
    if (!texture) {
        // The empty key is shared by every null-texture call, so that warning appears once per
        // material whatever the slot.
        WarnOnce("",
                 "Material Warning: Unable to set texture, texture number or texture is invalid. ");
        return;
    }
    // Slot 2, for example, looks up "texture2"; a missing or non-texture property is warned about
    // by FindTyped.
    if (auto* property = FindTyped<Texture>("texture" + std::to_string(slot))) {
        property->value = *texture;
    }
}

Texture Material::GetTexture(int slot) const {
    const Texture* texture = FindTexture(slot);
    return texture ? *texture : Texture();
}

const Texture* Material::FindTexture(int slot) const {
    if (!shader) return nullptr;
    auto found = properties.find("texture" + std::to_string(slot));
    if (found == properties.end() || found->second->GetGLType() != GL_SAMPLER_2D) return nullptr;
    auto* property = dynamic_cast<const MaterialProperty<Texture>*>(found->second.get());
    return property ? &property->value : nullptr;
}

// Sprites compare their materials one by one, every frame: the sorted list of interned names
// spares them hashing or reading names.
bool Material::DrawsLike(const Material& other) const {
    // Cheap checks come first; only whether a tint exists is compared, never its value.
    if (shader != other.shader || blendMode != other.blendMode || enabled != other.enabled ||
        (tint == nullptr) != (other.tint == nullptr) ||
        stateProperties.size() != other.stateProperties.size()) {
        return false;
    }
    for (std::size_t i = 0; i < stateProperties.size(); ++i) {
        const auto& [name, property] = stateProperties[i];
        const auto& [otherName, otherProperty] = other.stateProperties[i];
        // Names are compared by address, which works because both lists hold interned pointers:
        // with "Color", "speed" and "texture0", both lists are [speed, texture0] and each pair
        // costs one pointer and one value comparison.
        if (name != otherName || !property->HasSameValue(*otherProperty)) return false;
    }
    return true;
}

Color Material::GetTint() const {
    return tint != nullptr ? tint->value : Color(1.0f, 1.0f, 1.0f, 1.0f);
}

// The colour factors are the blend modes' own. The alpha factors make a render target hold
// premultiplied colour with the coverage drawn so far, so compositing it over the output
// (GL_ONE, GL_ONE_MINUS_SRC_ALPHA) gives what drawing straight onto the output would have given.
// On the window itself only the colour counts.
void Material::Bind() const {
    BindBlendFunction();
    for (const auto& entry : properties) entry.second->Bind();
}

void Material::BindBlendFunction() const {
    switch (blendMode) {
        case BlendMode::Opaque:
            glBlendFunc(GL_ONE, GL_ZERO);
            break;
        case BlendMode::Transparent:
            // With alpha 0.5 drawn twice on a cleared target, the destination alpha goes 0.5, then
            // 0.5 + 0.5 × 0.5 = 0.75, while the colour is stored multiplied by alpha.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            // Light added to what lies below covers nothing.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Multiplicative:
            // The colour is multiplied by what lies below; the alpha factors ZERO, ONE leave the
            // target's coverage as it was.
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
            break;
    }
}

void Material::Unbind() const {
    if (shader) shader->BindDefaultProperties();
    // Later draws that set no blend function therefore draw opaque.
    glBlendFunc(GL_ONE, GL_ZERO);
}

#ifndef VONN_EDITOR
void Material::Draw(const Mesh& mesh, std::uint32_t primitive) const {
    DrawToOutput(*this, mesh, primitive);
}
#endif

}  // namespace Graphics

// Registers the enum's display names and both constructors, which rttr creates as plain objects
// rather than pointers.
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
