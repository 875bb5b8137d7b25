#pragma once

// The inspector's editor of a texture: its name and image, a drop target for an image dragged from
// the assets window, and a button that gives the white texture. Showing a texture never changes it,
// not even one named "None".

#include <string>

#include "apps/editor/EditorProperty.h"
#include "engine/graphics/Texture.h"

class TextureEditorProperty : public EditorProperty<Texture> {
public:
    bool DrawProperty(const std::string& name, Texture* texture) override;

    // The shown image's width for the image height: the texture's aspect kept, a square when the
    // texture has no height.
    static float ImageWidth(const Texture& texture, float height);

    RTTR_ENABLE(EditorProperty<Texture>, GenericEditorProperty)

private:
    static bool AcceptDrop(Texture& texture);
};
