#include "game/ui/TransitionPostProcessing.h"

#include <algorithm>
#include <cmath>
#include <rttr/registration>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"

namespace {

// The shapes of the two shader files. The wipe's front stands at Cutoff x 1.3 - 0.15, its soft
// edge 0.15 to either side; the circle's radius is Cutoff, its soft edge 0.1 to either side.
constexpr float WipeScale = 1.3f;
constexpr float WipeOffset = 0.15f;
constexpr float WipeHalfEdge = 0.15f;
constexpr float CircleHalfEdge = 0.1f;
// Keeps the pixels at the bounds of the dark and the clear parts, where the shader's own rounding
// decides, among those drawn.
constexpr float Margin = 1e-3f;

Graphics::RecolourArea WipeArea(float cutoff) {
    const float front = cutoff * WipeScale - WipeOffset;
    const float darkUpTo = front - WipeHalfEdge - Margin;
    Graphics::RecolourArea area;
    if (darkUpTo > 0.0f) area.dark = {0.0f, 0.0f, darkUpTo, 1.0f};
    if (darkUpTo < 1.0f) {
        area.AddDrawn({std::max(darkUpTo, 0.0f), 0.0f, front + WipeHalfEdge + Margin, 1.0f});
    }
    return area;
}

// Distances run in a square space in which the corners lie sqrt(0.5) from the centre: a circle of
// radius r there has, in fractions of the picture's height, the radius r x sqrt(aspect^2 + 1) /
// sqrt(2), and its width is that over the aspect.
Graphics::RecolourArea CircleArea(float cutoff, glm::ivec2 pictureSize) {
    if (cutoff + CircleHalfEdge <= 0.0f) return Graphics::RecolourArea::AllDark();
    const float clearRadius = cutoff - CircleHalfEdge;
    if (clearRadius <= 0.0f || pictureSize.x <= 0 || pictureSize.y <= 0) {
        return Graphics::RecolourArea::Everywhere();
    }
    const float aspect = static_cast<float>(pictureSize.x) / static_cast<float>(pictureSize.y);
    const float radius = clearRadius * std::sqrt((aspect * aspect + 1.0f) * 0.5f);
    return Graphics::RecolourArea::AroundEllipse({radius / aspect, radius});
}

}  // namespace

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

// Both shapes only keep a share of each pixel's colour, and turn opaque only where they keep none.
Graphics::RecolourArea TransitionPostProcessing::GetRecolourArea(glm::ivec2 pictureSize) const {
    const Graphics::Shader* shader = material.GetShader();
    if (shader == nullptr) return PostProcessingPass::GetRecolourArea(pictureSize);
    Graphics::RecolourArea area;
    if (shader->name == "transition_pp") {
        area = WipeArea(transitionOffset);
    } else if (shader->name == "transition_death_pp") {
        area = CircleArea(transitionOffset, pictureSize);
    } else {
        return PostProcessingPass::GetRecolourArea(pictureSize);
    }
    area.darkensOnly = true;
    return area;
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
