#include "engine/graphics/BloomPostProcessing.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <rttr/registration>

#include "engine/graphics/Graphics.h"

namespace {
constexpr int BlurSteps = 10;
// The blur works at half the picture's size in each direction, a quarter of its pixels: a glow
// has no detail to lose. Its taps lie half a texel apart there, one pixel of the picture, so the
// glow spreads as far as at full size.
constexpr int BlurReduction = 2;
constexpr float ReducedSpread = 1.0f / BlurReduction;

// The combine reads the blur from unit 1. A new program's samplers all read unit 0, so this is
// set again at every application: the editor's shader reload replaces the program.
void PointBloomTexAtUnit1(unsigned program) {
    glUniform1i(glGetUniformLocation(program, "BloomTex"), 1);
}
}  // namespace

BloomPostProcessing::BloomPostProcessing() {
    blurMaterial.SetShader("bloom_kernel");
    combineMaterial.SetShader("bloom_pp");
    if (const Graphics::Shader* combine = combineMaterial.GetShader()) {
        if (combine->HasProgram()) {
            glUseProgram(combine->program);
            PointBloomTexAtUnit1(combine->program);
            glUseProgram(0);
        }
    }
}

void BloomPostProcessing::Apply(RenderTexture& source, RenderTexture& destination) {
    BlurTargets& blurTargets = PrepareBlurTargets(source);
    Blur(source, blurTargets);

    combineMaterial.SetProperty<float>("Exposure", exposure);
    if (const Graphics::Shader* combine = combineMaterial.GetShader()) {
        if (combine->HasProgram()) {
            glUseProgram(combine->program);
            PointBloomTexAtUnit1(combine->program);
        }
    }
    // The last blur step is vertical and writes blur target 0.
    glViewport(0, 0, source.GetWidth(), source.GetHeight());
    Graphics::BindColorTextureOnUnit(blurTargets[0], 0, 1);
    Graphics::BlitWithMaterial(source, destination, combineMaterial, 0);
    Graphics::UnbindTextureUnit(1);
}

// Every step draws over the whole of its target, so none is cleared.
BloomPostProcessing::BlurTargets& BloomPostProcessing::PrepareBlurTargets(
    const RenderTexture& source) {
    const int width = std::max(1, source.GetWidth() / BlurReduction);
    const int height = std::max(1, source.GetHeight() / BlurReduction);
    BlurTargets& blurTargets = blurTargetsBySize.For({width, height});
    for (RenderTexture& target : blurTargets) {
        target.SetInternalFormat(GL_RGBA16F);
        target.SetPixelType(GL_FLOAT);
        target.Resize(width, height);
        target.GenerateTexture();
    }
    glViewport(0, 0, width, height);
    return blurTargets;
}

// Step 0 reads the bright part of the source's picture; every later step reads what the step
// before wrote into the other target. Steps alternate horizontal and vertical, beginning
// horizontal.
void BloomPostProcessing::Blur(const RenderTexture& source, BlurTargets& blurTargets) {
    int horizontal = 1;
    for (int step = 0; step < BlurSteps; ++step) {
        const bool first = step == 0;
        blurMaterial.SetProperty<int>("IsHorizontal", horizontal);
        blurMaterial.SetProperty<int>("ExtractBright", first ? 1 : 0);
        blurMaterial.SetProperty<float>("Spread", first ? 1.0f : ReducedSpread);
        const RenderTexture& input = first ? source : blurTargets[1 - horizontal];
        Graphics::BlitWithMaterial(input, blurTargets[horizontal], blurMaterial, 0);
        horizontal = 1 - horizontal;
    }
}

RTTR_REGISTRATION {
    rttr::registration::class_<BloomPostProcessing>("BloomPostProcessing")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .constructor<>()(rttr::policy::ctor::as_object)
        .property("Exposure", &BloomPostProcessing::exposure);
}
