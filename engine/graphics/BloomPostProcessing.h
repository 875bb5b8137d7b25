#pragma once

#include <array>

#include "engine/graphics/Material.h"
#include "engine/graphics/PostProcessingPass.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/TargetsBySize.h"

// Bloom: blurs the bright part of the source's picture (its first colour texture) in ten
// alternating horizontal and vertical steps at half the source's size, then adds the blur to the
// picture with the "bloom_pp" shader, scaled by the exposure. Its two blur targets are made at the
// first application at half the source's size, and kept for each size of source (TargetsBySize).
class BloomPostProcessing : public PostProcessingPass {
public:
    BloomPostProcessing();

    void Apply(RenderTexture& source, RenderTexture& destination) override;

    float exposure = 1.0f;

    RTTR_ENABLE(PostProcessingPass)

private:
    using BlurTargets = std::array<RenderTexture, 2>;

    BlurTargets& PrepareBlurTargets(const RenderTexture& source);
    void Blur(const RenderTexture& source, BlurTargets& blurTargets);

    TargetsBySize<BlurTargets> blurTargetsBySize;
    Graphics::Material blurMaterial;
    Graphics::Material combineMaterial;
};
