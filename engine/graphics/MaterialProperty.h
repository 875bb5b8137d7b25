#pragma once

#include <rttr/variant.h>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/graphics/Color.h"
#include "engine/graphics/Texture.h"

namespace Graphics {

struct Shader;

// One named uniform of a shader program with the value a material gives it. Shaders keep the
// defaults their header declares; every material keeps clones of its shader's defaults. Always held
// by std::shared_ptr, never shared between two materials.
class GenericMaterialProperty {
public:
    // The address of the stored value, for code that knows its type from GetGLType.
    virtual void* GetData() = 0;
    virtual ~GenericMaterialProperty() = default;
    virtual std::string GetName() const = 0;
    // The uniform's location in its shader's current program; -1 when it has no such uniform.
    virtual int GetLocation() const = 0;
    // The OpenGL type tag of the value (GL_INT, GL_FLOAT, GL_BOOL, GL_RGBA for a colour,
    // GL_FLOAT_VEC3, GL_FLOAT_VEC4, GL_SAMPLER_2D).
    virtual unsigned GetGLType() const = 0;
    // Sets the value from a reflected value of exactly the stored type; anything else is logged and
    // ignored (no conversion is tried).
    virtual void SetValue(const rttr::variant& value) = 0;
    virtual rttr::variant GetValue() const = 0;
    // Uploads the value to the program in use, which must be this property's shader's program. A
    // texture binds to unit 0.
    virtual void Bind() = 0;
    virtual bool IsValid() const = 0;
    virtual std::shared_ptr<GenericMaterialProperty> Clone() const = 0;
    // True when other holds a value of the same type that uploads the same (a texture: the same
    // GL texture).
    virtual bool HasSameValue(const GenericMaterialProperty& other) const = 0;

    // A property of the given GL type holding that type's default value (a texture: a copy of
    // "WhiteTexture"), located in the shader's program (-1 without a shader or program). Any other
    // type, GL_FLOAT_MAT3 and GL_FLOAT_MAT4 included, throws std::runtime_error.
    static std::shared_ptr<GenericMaterialProperty> Create(unsigned glType, const std::string& name,
                                                           Shader* shader);
};

// The GL type tag of each value type a property can hold.
template <class T>
struct MaterialPropertyType;
template <>
struct MaterialPropertyType<int> {
    static constexpr unsigned glType = 0x1404;  // GL_INT
};
template <>
struct MaterialPropertyType<float> {
    static constexpr unsigned glType = 0x1406;  // GL_FLOAT
};
template <>
struct MaterialPropertyType<bool> {
    static constexpr unsigned glType = 0x8B56;  // GL_BOOL
};
template <>
struct MaterialPropertyType<Color> {
    static constexpr unsigned glType = 0x1908;  // GL_RGBA
};
template <>
struct MaterialPropertyType<glm::vec3> {
    static constexpr unsigned glType = 0x8B51;  // GL_FLOAT_VEC3
};
template <>
struct MaterialPropertyType<glm::vec4> {
    static constexpr unsigned glType = 0x8B52;  // GL_FLOAT_VEC4
};
template <>
struct MaterialPropertyType<Texture> {
    static constexpr unsigned glType = 0x8B5E;  // GL_SAMPLER_2D
};

// A property holding a T, one of the seven types above. Its location follows its shader: when the
// shader's program is replaced (the editor's reload), the next Bind looks the name up again.
template <class T>
class MaterialProperty : public GenericMaterialProperty {
public:
    MaterialProperty(T value, Shader* shader, std::string name);

    void* GetData() override { return &value; }
    std::string GetName() const override { return name; }
    int GetLocation() const override { return location; }
    unsigned GetGLType() const override { return MaterialPropertyType<T>::glType; }
    void SetValue(const rttr::variant& newValue) override;
    rttr::variant GetValue() const override { return rttr::variant(value); }
    void Bind() override;
    bool IsValid() const override { return location != -1; }
    std::shared_ptr<GenericMaterialProperty> Clone() const override {
        return std::make_shared<MaterialProperty<T>>(*this);
    }
    bool HasSameValue(const GenericMaterialProperty& other) const override;

    T value;

private:
    void FollowShaderProgram();

    int location = -1;
    Shader* shader = nullptr;
    std::string name;
    // The shader's program generation the location was taken from.
    unsigned programGeneration = 0;
};

extern template class MaterialProperty<int>;
extern template class MaterialProperty<float>;
extern template class MaterialProperty<bool>;
extern template class MaterialProperty<Color>;
extern template class MaterialProperty<glm::vec3>;
extern template class MaterialProperty<glm::vec4>;
extern template class MaterialProperty<Texture>;

}  // namespace Graphics
