/*
 * Draws a material in the inspector as three parts: blend mode, shader combo, and a tree of its
 * uniforms. Each part reports whether it changed the material, and the results are or-ed. The
 * shader list is copied from the shader manager once, when the editor is constructed, so shaders
 * loaded later are not offered.
 */
#include "apps/editor/MaterialCustomProperty.h"

#include <imgui.h>

#include <algorithm>
#include <rttr/registration>

#include "apps/editor/PropertyInspector.h"
#include "engine/graphics/ShaderManager.h"

namespace {

// The blend mode is edited as a variant copy. An invalid variant, or a pick equal to the current
// mode, returns false without calling SetBlendMode.
bool DrawBlendMode(Graphics::Material& material) {
    rttr::variant mode = material.GetBlendMode();
    if (!Editor::DrawVariant("Blend Mode", mode, true) || !mode.is_valid()) return false;
    const auto picked = mode.get_value<Graphics::BlendMode>();
    if (picked == material.GetBlendMode()) return false;
    material.SetBlendMode(picked);
    return true;
}

// Uniforms are edited inside their shared property objects, which the material itself holds.
bool DrawUniforms(const Graphics::Material& material) {
    bool changed = false;
    for (const auto& [uniform, property] : material.GetProperties()) {
        rttr::variant value = property;
        // The draw call comes before the "||", so every uniform is still drawn after an earlier
        // one reported a change.
        changed = Editor::DrawVariant(uniform, value, true) || changed;
        ImGui::Spacing();
    }
    return changed;
}

}  // namespace

MaterialCustomProperty::MaterialCustomProperty() : shaderNames(ShaderManager::GetShaderNames()) {
    // The empty name appended last is the "no shader" entry: ShaderIndex searches every name but
    // it and falls back to its index, and DrawShaderChoice turns it into a null shader.
    shaderNames.emplace_back();
}

bool MaterialCustomProperty::DrawProperty(const std::string&, Graphics::Material* material) {
    bool changed = DrawBlendMode(*material);
    changed = DrawShaderChoice(*material) || changed;
    if (ImGui::TreeNode("Properties")) {
        changed = DrawUniforms(*material) || changed;
        ImGui::TreePop();
    }
    return changed;
}

int MaterialCustomProperty::ShaderIndex(const Graphics::Material& material) const {
    // With names {"a", "b", ""}, none is 2. A material using "b" gives 1, while one with no
    // shader, or with a shader named "c" that is not listed, gives 2 and shows the empty entry.
    const int none = static_cast<int>(shaderNames.size()) - 1;
    const Graphics::Shader* shader = material.GetShader();
    if (shader == nullptr) return none;
    const auto found = std::find(shaderNames.begin(), shaderNames.end() - 1, shader->name);
    return found == shaderNames.end() - 1 ? none : static_cast<int>(found - shaderNames.begin());
}

// Picking the shader the material already has keeps its uniform values and is no change.
bool MaterialCustomProperty::DrawShaderChoice(Graphics::Material& material) const {
    const int shown = ShaderIndex(material);
    int index = shown;
    if (!Editor::DrawStringCombo("shader", &index, shaderNames, -1)) return false;
    const std::string& name = shaderNames[static_cast<std::size_t>(index)];
    // The picked shader is compared with the current one so that SetShader runs only on a real
    // switch.
    Graphics::Shader* picked = name.empty() ? nullptr : ShaderManager::GetShader(name);
    if (picked == material.GetShader()) return false;
    material.SetShader(picked);
    return true;
}

// Registered by name, with a default constructor that reflection hands back as a raw pointer.
RTTR_REGISTRATION {
    rttr::registration::class_<MaterialCustomProperty>("MaterialCustomProperty")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr);
}
