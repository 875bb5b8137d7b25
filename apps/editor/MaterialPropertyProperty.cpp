/*
 * Edits one shared material uniform in place, picking the widget by its OpenGL type. The value is
 * reached through the property's untyped data pointer, so every holder of the shared property sees
 * the edit. A texture is the only value edited on a copy.
 */
#include "apps/editor/MaterialPropertyProperty.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <rttr/registration>

#include "apps/editor/PropertyInspector.h"
#include "engine/graphics/Color.h"

namespace {

// The cast is unchecked: only the switch on the GL type below makes the pointed-to data match T.
template <class T>
T* DataAs(Graphics::GenericMaterialProperty& property) {
    return static_cast<T*>(property.GetData());
}

// The texture goes through the texture editor on a copy, stored back only when it changed there.
bool DrawTexture(const std::string& name, Graphics::GenericMaterialProperty& property) {
    Texture* texture = DataAs<Texture>(property);
    rttr::variant copy = *texture;
    // The type check keeps a variant the editor left empty or turned into another type from being
    // written into the texture.
    if (!Editor::DrawVariant(name, copy, true) || !copy.is_type<Texture>()) return false;
    *texture = copy.get_value<Texture>();
    return true;
}

}  // namespace

bool MaterialPropertyProperty::DrawProperty(
    const std::string& name, std::shared_ptr<Graphics::GenericMaterialProperty>* property) {
    // A null shared pointer draws nothing and reports no change.
    if (*property == nullptr) return false;
    Graphics::GenericMaterialProperty& uniform = **property;
    switch (uniform.GetGLType()) {
        case GL_INT:
            return Editor::DrawInt(name, DataAs<int>(uniform));
        case GL_FLOAT:
            return Editor::DrawFloat(name, DataAs<float>(uniform));
        // An RGBA uniform is read as the engine's Color type.
        case GL_RGBA:
            return Editor::DrawColor(name, DataAs<Graphics::Color>(uniform));
        case GL_FLOAT_VEC3:
            return Editor::DrawVec3(name, DataAs<glm::vec3>(uniform));
        case GL_FLOAT_VEC4:
            return Editor::DrawVec4(name, DataAs<glm::vec4>(uniform));
        case GL_BOOL:
            return Editor::DrawBool(name, DataAs<bool>(uniform));
        case GL_FLOAT_MAT3:
        // Both matrix sizes show the same "Mat4" label and are never edited.
        case GL_FLOAT_MAT4:
            ImGui::Text("Mat4: %s", name.c_str());
            return false;
        case GL_SAMPLER_2D:
            return DrawTexture(name, uniform);
        // Any other GL type draws nothing at all.
        default:
            return false;
    }
}

RTTR_REGISTRATION {
    rttr::registration::class_<MaterialPropertyProperty>("MaterialPropertyProperty")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr);
}
