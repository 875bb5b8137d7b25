#include "game/ui/DeathVignettePostProcessing.h"

#include <rttr/registration>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"

DeathVignettePostProcessing::DeathVignettePostProcessing() {
    material.SetShader("death_vignette_pp");
}

void DeathVignettePostProcessing::Apply(RenderTexture& source, RenderTexture& destination) {
    Graphics::BlitWithMaterial(source, destination, *PrepareRecolour(), 0);
}

const Graphics::Material* DeathVignettePostProcessing::PrepareRecolour() {
    material.SetProperty<float>("Intensity", intensity);
    return &material;
}

RTTR_REGISTRATION {
    rttr::registration::class_<DeathVignettePostProcessing>("DeathVignettePostProcessing")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .constructor<>()(rttr::policy::ctor::as_object);
}
