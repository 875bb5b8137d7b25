#pragma once

// The inspector's editor of a material: its blend mode, its shader picked from the shaders loaded
// when the editor was made (the last, empty entry means no shader), and each of its uniforms
// through the material-property editor.

#include <string>
#include <vector>

#include "apps/editor/EditorProperty.h"
#include "engine/graphics/Material.h"

class MaterialCustomProperty : public EditorProperty<Graphics::Material> {
public:
    MaterialCustomProperty();

    bool DrawProperty(const std::string& name, Graphics::Material* material) override;

    RTTR_ENABLE(EditorProperty<Graphics::Material>, GenericEditorProperty)

private:
    int ShaderIndex(const Graphics::Material& material) const;
    bool DrawShaderChoice(Graphics::Material& material) const;

    std::vector<std::string> shaderNames;
};
