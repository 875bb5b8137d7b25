#pragma once

// The inspector's view of a mesh: how many indices it draws, or why its contents cannot be shown.
// A mesh is never edited here.

#include <string>

#include "apps/editor/EditorProperty.h"
#include "engine/graphics/Mesh.h"

class MeshCustomProperty : public EditorProperty<Graphics::Mesh> {
public:
    bool DrawProperty(const std::string& name, Graphics::Mesh* mesh) override;

    RTTR_ENABLE(EditorProperty<Graphics::Mesh>, GenericEditorProperty)
};
