#pragma once

// The inspector's editor of one material uniform, by its OpenGL type: numbers, colours, vectors and
// flags are edited inside the shared property object, a texture through the texture editor;
// matrices are shown by name only and other types not at all.

#include <memory>
#include <string>

#include "apps/editor/EditorProperty.h"
#include "engine/graphics/MaterialProperty.h"

class MaterialPropertyProperty
    : public EditorProperty<std::shared_ptr<Graphics::GenericMaterialProperty>> {
public:
    bool DrawProperty(const std::string& name,
                      std::shared_ptr<Graphics::GenericMaterialProperty>* property) override;

    RTTR_ENABLE(EditorProperty<std::shared_ptr<Graphics::GenericMaterialProperty>>,
                GenericEditorProperty)
};
