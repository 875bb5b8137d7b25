/*
 * Resizes and generates the scene, interface and debug-line textures, true only if all three are
 * generated.
 */
#include "engine/graphics/LayerTargets.h"

namespace Graphics {

bool LayerTargets::Prepare(glm::ivec2 size) {
    bool generated = true;
    for (RenderTexture* target : {&scene, &userInterface, &debugLines}) {
        target->Resize(size.x, size.y);
        target->GenerateTexture();
        generated = generated && target->IsGenerated();
    }
    return generated;
}

}  // namespace Graphics
