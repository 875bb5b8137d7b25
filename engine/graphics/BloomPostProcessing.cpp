#include "engine/graphics/BloomPostProcessing.h"

#include <epoxy/gl.h>

#include <rttr/registration>

#include "engine/graphics/Graphics.h"

namespace {
constexpr int BlurSteps = 10;

// The combine reads the blur from unit 1. A new program's samplers all read unit 0, so this is
// set again at every application: the editor's shader reload replaces the program.
void PointBloomTexAtUnit1(unsigned program) {
    glUniform1i(glGetUniformLocation(program, "BloomTex"), 1);
}
}  // namespace

BloomPostProcessing::BloomPostProcessing() {
    for (RenderTexture& target : blurTargets) {
        target.SetInternalFormat(GL_RGBA16F);
        target.SetPixelType(GL_FLOAT);
    }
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
    PrepareBlurTargets(source);
    Blur(source);

    combineMaterial.SetProperty<float>("Exposure", exposure);
    if (const Graphics::Shader* combine = combineMaterial.GetShader()) {
        if (combine->HasProgram()) {
            glUseProgram(combine->program);
            PointBloomTexAtUnit1(combine->program);
        }
    }
    // The last blur step is vertical and writes blur target 0.
    Graphics::BindColorTextureOnUnit(blurTargets[0], 0, 1);
    Graphics::BlitWithMaterial(source, destination, combineMaterial, 0);
    Graphics::UnbindTextureUnit(1);
}

void BloomPostProcessing::PrepareBlurTargets(const RenderTexture& source) {
    for (RenderTexture& target : blurTargets) {
        target.Resize(source.GetWidth(), source.GetHeight());
        target.Clear(glm::vec4(0.0f));
    }
    if (!blurTargets[0].IsGenerated()) {
        for (RenderTexture& target : blurTargets) target.GenerateTexture();
    }
    // Clearing leaves the viewport at the screen's size; the blur draws at the source's.
    glViewport(0, 0, source.GetWidth(), source.GetHeight());
}

// Step 0 reads the source's second colour texture; every later step reads what the step before
// wrote into the other target. Steps alternate horizontal and vertical, beginning horizontal.
void BloomPostProcessing::Blur(const RenderTexture& source) {
    int horizontal = 1;
    for (int step = 0; step < BlurSteps; ++step) {
        blurMaterial.SetProperty<int>("IsHorizontal", horizontal);
        const RenderTexture& input = step == 0 ? source : blurTargets[1 - horizontal];
        Graphics::BlitWithMaterial(input, blurTargets[horizontal], blurMaterial,
                                   step == 0 ? 1u : 0u);
        horizontal = 1 - horizontal;
    }
}

RTTR_REGISTRATION {
    rttr::registration::class_<BloomPostProcessing>("BloomPostProcessing")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .constructor<>()(rttr::policy::ctor::as_object)
        .property("Exposure", &BloomPostProcessing::exposure);
}
