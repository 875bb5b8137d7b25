#pragma once

#include <glm/vec2.hpp>
#include <rttr/type>

#include "engine/graphics/RecolourArea.h"

class RenderTexture;

namespace Graphics {
class Material;
}

// A full-screen effect: draws a source render target into a destination through a material.
// Passes live in a PostProcessingComponent's lists, held by shared pointer inside reflected values,
// and are created by registered name (world files, the editor). Every kind registers its
// shared-pointer default constructor first and names this class as its base.
//
// Apply may rely on source and destination being different targets: the component hands each
// pass that reads other pixels a copy of the image to read while it draws into the real target.
class PostProcessingPass {
public:
    virtual ~PostProcessingPass() = default;
    virtual void Apply(RenderTexture& source, RenderTexture& destination) = 0;
    // True while applying the pass would leave the image exactly as it is (a transition at rest):
    // the pass and the copy it would read are then skipped, which on a software rasteriser saves
    // two full-screen operations a frame.
    virtual bool IsIdle() const { return false; }
    // The material of a pass that only recolours each pixel from that pixel's own colour and place
    // (a vignette, a fade, a tint), with this frame's values set; null for a pass that reads other
    // pixels (a blur). A recolouring pass is drawn straight over the image it changes, in one draw
    // and without a copy (Graphics::RecolourInPlace), so its shader follows that draw's contract.
    virtual const Graphics::Material* PrepareRecolour() { return nullptr; }
    // Where the recolour set by the last PrepareRecolour changes a picture of that size in pixels;
    // anywhere, unless the pass knows better.
    virtual Graphics::RecolourArea GetRecolourArea(glm::ivec2 pictureSize) const;

    RTTR_ENABLE()
};
