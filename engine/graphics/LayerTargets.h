#pragma once

#include <glm/vec2.hpp>

#include "engine/graphics/RenderTexture.h"

namespace Graphics {

// The off-screen layers of one output size that a frame goes through when post-processing passes
// or debug lines need them: the scene, the interface and the debug lines, each composited onto the
// output in that order. Its GL objects are made by Prepare and released with it.
class LayerTargets {
public:
    // Sizes the three layers and generates those not generated yet: at an unchanged size, with all
    // generated, nothing is done. True when all three exist (an output of 0 by 0 has none).
    bool Prepare(glm::ivec2 size);

    RenderTexture scene;
    RenderTexture userInterface;
    RenderTexture debugLines;
};

}  // namespace Graphics
