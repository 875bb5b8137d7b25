#pragma once

// "World Settings": the editor world's name and its world textures. Each texture shows its GL
// texture id and its settings editor, and can be deleted from the level after a confirmation;
// "Cleanup" forgets the textures no renderer shows as its first texture.
//
// Only a real change marks the document dirty: drawing a texture never writes it back unless its
// editor reported an edit. A deleted texture that a material still uses draws the error texture
// (see TextureManager::BoundID).

#include <string>

#include "apps/editor/EditorWindowBlocks.h"
#include "engine/graphics/Texture.h"

class WorldSettingsWindow : public EditorWindowBlocks {
public:
    WorldSettingsWindow();
    void Draw() override;

    // Forgets every world texture that no renderer of the editor world uses as its first texture;
    // their GL textures stay, since copies elsewhere (a button's other faces) still draw them.
    // Answers how many were forgotten.
    static int Cleanup();

    RTTR_ENABLE(EditorWindowBlocks)

private:
    // One texture's confirmation popup and header; true when the texture was deleted, which ends
    // the walk over the store.
    static bool DrawTexture(const std::string& key, Texture texture);
    static bool DrawDeleteConfirmation(const std::string& key, const std::string& popup);
};
