#pragma once

// The inspector's editor of a renderer: a live preview of its meshes drawn with its material, a
// button that gives a renderer without meshes the unit square, and its material through the
// material editor. Showing a renderer never changes it: its material is written back only when the
// material editor reports a change.
//
// One preview target and camera serve every renderer shown. The target's GL objects are made at
// the first preview drawn (the editor may be made before graphics start) and released by the
// destructor or by graphics shutdown, whichever comes first.

#include <glm/mat4x4.hpp>
#include <string>

#include "apps/editor/EditorProperty.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Renderer.h"

class RendererCustomProperty : public EditorProperty<Renderer> {
public:
    RendererCustomProperty();

    bool DrawProperty(const std::string& name, Renderer* renderer) override;

    // The side of the square preview for the panel width: half of it, whole pixels; 0 when no
    // pixel would fit.
    static int PreviewSide(float availableWidth);

    RTTR_ENABLE(EditorProperty<Renderer>, GenericEditorProperty)

private:
    void DrawPreview(const Renderer& renderer);
    void RenderPreview(const Renderer& renderer, int side);
    static bool DrawMeshFallback(Renderer& renderer);
    static bool DrawMaterial(Renderer& renderer);

    RenderTexture previewTarget;
    Camera previewCamera;
    glm::mat4 viewMatrix;
    glm::mat4 projectionMatrix{1.0f};
};
