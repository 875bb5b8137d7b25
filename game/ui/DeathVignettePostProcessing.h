#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/PostProcessingPass.h"

// The low-health rim drawn with the "death_vignette_pp" shader, which reads the float "Intensity"
// (0 leaves the image as it is).
// DeathVignetteBehavior writes the intensity every frame; the pass keeps the last value written.
class DeathVignettePostProcessing : public PostProcessingPass {
public:
    DeathVignettePostProcessing();

    void Apply(RenderTexture& source, RenderTexture& destination) override;
    const Graphics::Material* PrepareRecolour() override;
    // The rim leaves the middle of the shader file's shape alone: drawn around the square inside
    // it.
    Graphics::RecolourArea GetRecolourArea(glm::ivec2 pictureSize) const override;
    bool IsIdle() const override { return intensity <= 0.0f; }

    const Graphics::Material& GetMaterial() const { return material; }

    float intensity = 0.0f;

    RTTR_ENABLE(PostProcessingPass)

private:
    Graphics::Material material;
};
