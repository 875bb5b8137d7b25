#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/PostProcessingPass.h"

// Darkens the image towards its edges with the "vignette_pp" shader; intensity sets how much.
class VignettePostProcessing : public PostProcessingPass {
public:
    VignettePostProcessing();

    void Apply(RenderTexture& source, RenderTexture& destination) override;
    const Graphics::Material* PrepareRecolour() override;
    // The shader file's darkening leaves the middle alone: drawn around the square inside it.
    Graphics::RecolourArea GetRecolourArea(glm::ivec2 pictureSize) const override;

    float intensity = 0.5f;

    RTTR_ENABLE(PostProcessingPass)

private:
    Graphics::Material material;
};
