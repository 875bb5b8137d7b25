/*
 * Implements the typed uniform properties. Each one caches its uniform location in its shader's
 * program, reads it again when the shader's program generation changes, and uploads its value
 * through an Upload overload chosen by type. Create builds a default-valued property from a GL
 * type tag, and HasSameValue backs Material's batching comparison. The seven value types are
 * instantiated here to match the header's extern declarations.
 */
#include "engine/graphics/MaterialProperty.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/TextureManager.h"

namespace Graphics {

// The header spells these tags as numbers without including GL; these checks keep them equal to
// the GL enums.
static_assert(MaterialPropertyType<int>::glType == GL_INT);
static_assert(MaterialPropertyType<float>::glType == GL_FLOAT);
static_assert(MaterialPropertyType<bool>::glType == GL_BOOL);
static_assert(MaterialPropertyType<Color>::glType == GL_RGBA);
static_assert(MaterialPropertyType<glm::vec3>::glType == GL_FLOAT_VEC3);
static_assert(MaterialPropertyType<glm::vec4>::glType == GL_FLOAT_VEC4);
static_assert(MaterialPropertyType<Texture>::glType == GL_SAMPLER_2D);

namespace {

int UniformLocation(const Shader* shader, const std::string& name) {
    // A location of -1 turns the later glUniform calls into no-ops, since GL ignores that
    // location.
    if (!shader || !shader->HasProgram()) return -1;
    return glGetUniformLocation(shader->program, name.c_str());
}

void Upload(int location, int value) {
    glUniform1i(location, value);
}
void Upload(int location, float value) {
    glUniform1f(location, value);
}
void Upload(int location, bool value) {
    // GL sets bool uniforms through the integer call.
    glUniform1i(location, value ? 1 : 0);
}
void Upload(int location, const Color& value) {
    // A colour goes as a vec4 in r, g, b, a order.
    glUniform4f(location, value.r, value.g, value.b, value.a);
}
void Upload(int location, const glm::vec3& value) {
    glUniform3fv(location, 1, glm::value_ptr(value));
}
void Upload(int location, const glm::vec4& value) {
    glUniform4fv(location, 1, glm::value_ptr(value));
}
// Textures go to unit 0 and set no sampler uniform: every sampler reads unit 0 unless its shader
// says otherwise. The id is resolved through the store, since the texture may have been deleted.
void Upload(int, const Texture& value) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureManager::BoundID(value));
}

template <class T>
bool SameValue(const T& a, const T& b) {
    return a == b;
}
bool SameValue(const Texture& a, const Texture& b) {
    // Textures match when they name the same GL texture id, whatever their other fields.
    return a.GetID() == b.GetID();
}

template <class T>
std::shared_ptr<GenericMaterialProperty> MakeDefault(const std::string& name, Shader* shader) {
    // T{} value-initialises, giving 0 for int and float and false for bool.
    return std::make_shared<MaterialProperty<T>>(T{}, shader, name);
}

}  // namespace

// The location is looked up once here and tagged with the program generation it came from; without
// a shader it is -1 with generation 0.
template <class T>
MaterialProperty<T>::MaterialProperty(T value, Shader* shader, std::string name)
    : value(std::move(value)),
      location(UniformLocation(shader, name)),
      shader(shader),
      name(std::move(name)),
      programGeneration(shader ? shader->programGeneration : 0) {}

template <class T>
void MaterialProperty<T>::SetValue(const rttr::variant& newValue) {
    // Only an exact type match is accepted: an int variant given to a float property is rejected.
    if (newValue.get_type() != rttr::type::get<T>()) {
        Log(3, "MaterialProperty error: SetValue does not match the type!");
        return;
    }
    value = newValue.get_value<T>();
}

template <class T>
bool MaterialProperty<T>::HasSameValue(const GenericMaterialProperty& other) const {
    // Each GL type tag belongs to exactly one value type.
    return other.GetGLType() == GetGLType() &&
           SameValue(value, static_cast<const MaterialProperty<T>&>(other).value);
}

template <class T>
void MaterialProperty<T>::Bind() {
    // Relocating first means a reloaded program receives the value at its new location.
    FollowShaderProgram();
    Upload(location, value);
}

template <class T>
void MaterialProperty<T>::FollowShaderProgram() {
    // A clone copies the location and generation, so it too relocates on its own first Bind after
    // a reload.
    if (!shader || shader->programGeneration == programGeneration) return;
    location = UniformLocation(shader, name);
    programGeneration = shader->programGeneration;
}

// These match the header's extern template declarations, so other files link against these
// definitions.
template class MaterialProperty<int>;
template class MaterialProperty<float>;
template class MaterialProperty<bool>;
template class MaterialProperty<Color>;
template class MaterialProperty<glm::vec3>;
template class MaterialProperty<glm::vec4>;
template class MaterialProperty<Texture>;

std::shared_ptr<GenericMaterialProperty> GenericMaterialProperty::Create(unsigned glType,
                                                                         const std::string& name,
                                                                         Shader* shader) {
    switch (glType) {
        case GL_INT:
            return MakeDefault<int>(name, shader);
        case GL_FLOAT:
            return MakeDefault<float>(name, shader);
        case GL_BOOL:
            return MakeDefault<bool>(name, shader);
        case GL_RGBA:
            return MakeDefault<Color>(name, shader);
        case GL_FLOAT_VEC3:
            return MakeDefault<glm::vec3>(name, shader);
        case GL_FLOAT_VEC4:
            return MakeDefault<glm::vec4>(name, shader);
        case GL_SAMPLER_2D:
            return std::make_shared<MaterialProperty<Texture>>(
                *TextureManager::GetTexture("WhiteTexture"), shader, name);
        default:
            throw std::runtime_error("Material Property cannot be created from an invalid type!");
    }
}

}  // namespace Graphics
