/*
 * Blits source to destination through a material running the "vignette_pp" shader. Apply calls
 * PrepareRecolour first, which copies the intensity field into the material's "Intensity" property
 * each time, so a changed intensity shows at the next pass. GetRecolourArea ignores the picture
 * size and always gives the area around an ellipse at DarkeningStart. RTTR can build the class as
 * a shared pointer or a plain object, with intensity reflected.
 */
#include "engine/graphics/VignettePostProcessing.h"

#include <rttr/registration>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"

namespace {
// Where the shader's darkening begins, as a distance from the centre in fractions of the picture.
constexpr float DarkeningStart = 0.3f;
}  // namespace

VignettePostProcessing::VignettePostProcessing() {
    material.SetShader("vignette_pp");
}

void VignettePostProcessing::Apply(RenderTexture& source, RenderTexture& destination) {
    Graphics::BlitWithMaterial(source, destination, *PrepareRecolour(), 0);
}

const Graphics::Material* VignettePostProcessing::PrepareRecolour() {
    material.SetProperty<float>("Intensity", intensity);
    return &material;
}

Graphics::RecolourArea VignettePostProcessing::GetRecolourArea(glm::ivec2) const {
    return Graphics::RecolourArea::AroundEllipse(glm::vec2(DarkeningStart));
}

RTTR_REGISTRATION {
    rttr::registration::class_<VignettePostProcessing>("VignettePostProcessing")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .constructor<>()(rttr::policy::ctor::as_object)
        .property("intensity", &VignettePostProcessing::intensity);
}
