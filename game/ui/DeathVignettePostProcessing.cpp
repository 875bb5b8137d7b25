#include "game/ui/DeathVignettePostProcessing.h"

#include <rttr/registration>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"

DeathVignettePostProcessing::DeathVignettePostProcessing() {
    material.SetShader("death_vignette_pp");
}

// Unit 1 is emptied again afterwards, so no later draw samples the source by accident.
void DeathVignettePostProcessing::Apply(RenderTexture& source, RenderTexture& destination) {
    Graphics::BindColorTextureOnUnit(source, 1, 1);
    material.SetProperty<float>("Intensity", intensity);
    Graphics::BlitWithMaterial(source, destination, material, 0);
    Graphics::UnbindTextureUnit(1);
}

RTTR_REGISTRATION {
    rttr::registration::class_<DeathVignettePostProcessing>("DeathVignettePostProcessing")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .constructor<>()(rttr::policy::ctor::as_object);
}
