#include "game/ui/TransitionPostProcessing.h"

#include <rttr/registration>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"

TransitionPostProcessing::TransitionPostProcessing() {
    material.SetShader("transition_pp");
}

void TransitionPostProcessing::Apply(RenderTexture& source, RenderTexture& destination) {
    Graphics::BlitWithMaterial(source, destination, *PrepareRecolour(), 0);
}

const Graphics::Material* TransitionPostProcessing::PrepareRecolour() {
    material.SetProperty<float>("Cutoff", transitionOffset);
    return &material;
}

bool TransitionPostProcessing::IsIdle() const {
    const Graphics::Shader* shader = material.GetShader();
    if (shader == nullptr) return true;
    if (shader->name == "transition_pp") return transitionOffset <= 0.0f;
    if (shader->name == "transition_death_pp") return transitionOffset >= 1.1f;
    return false;
}

void TransitionPostProcessing::SetShader(const std::string& shaderName) {
    material.SetShader(shaderName);
}

RTTR_REGISTRATION {
    rttr::registration::class_<TransitionPostProcessing>("TransitionPostProcessing")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .constructor<>()(rttr::policy::ctor::as_object)
        .property("TransitionOffset", &TransitionPostProcessing::transitionOffset);
}
