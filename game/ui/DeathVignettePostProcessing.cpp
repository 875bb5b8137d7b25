/*
 * A post-processing pass that draws the vignette through its own material. The material carries
 * the "death_vignette_pp" shader and receives the current intensity each time the pass prepares
 * it, and the area it recolours is an ellipse-based region set by RimStart.
 */
#include "game/ui/DeathVignettePostProcessing.h"

#include <rttr/registration>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"

namespace {
// Where the shader's rim begins, as a distance from the centre in fractions of the picture.
constexpr float RimStart = 0.2f;
}  // namespace

DeathVignettePostProcessing::DeathVignettePostProcessing() {
    material.SetShader("death_vignette_pp");
}

void DeathVignettePostProcessing::Apply(RenderTexture& source, RenderTexture& destination) {
    // PrepareRecolour is called here too, so a plain Apply also sends the latest intensity.
    Graphics::BlitWithMaterial(source, destination, *PrepareRecolour(), 0);
}

const Graphics::Material* DeathVignettePostProcessing::PrepareRecolour() {
    // The value is copied into the material on every call, so a change to intensity takes effect
    // on the next draw.
    material.SetProperty<float>("Intensity", intensity);
    return &material;
}

Graphics::RecolourArea DeathVignettePostProcessing::GetRecolourArea(glm::ivec2) const {
    // The same 0.2 is used on both axes.
    return Graphics::RecolourArea::AroundEllipse(glm::vec2(RimStart));
}

// Both construction policies are registered, so reflection can create the pass either as a shared
// pointer or as a plain object.
RTTR_REGISTRATION {
    rttr::registration::class_<DeathVignettePostProcessing>("DeathVignettePostProcessing")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .constructor<>()(rttr::policy::ctor::as_object);
}
