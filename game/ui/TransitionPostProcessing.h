#pragma once

#include <string>

#include "engine/graphics/Material.h"
#include "engine/graphics/PostProcessingPass.h"

// The full-screen pass of the screen transitions inside a world (doors, the player's death, the
// game-over screen). Its shader ("transition_pp", or "transition_death_pp" for deaths) reads the
// transition offset as the float "Cutoff"; TransitionBehavior moves the offset and picks the
// shader. A camera normally lists one in "Passes" and one in "UI Passes".
class TransitionPostProcessing : public PostProcessingPass {
public:
    TransitionPostProcessing();

    void Apply(RenderTexture& source, RenderTexture& destination) override;
    const Graphics::Material* PrepareRecolour() override;
    // The wipe's soft edge is drawn and what lies left of it cleared; the closing circle is drawn
    // around the square that fits inside its clear middle, and cleared once it has closed. Both
    // follow the shapes of the shader files as shipped.
    Graphics::RecolourArea GetRecolourArea(glm::ivec2 pictureSize) const override;
    // The wipe is clear at an offset of 0 or less; the closing circle at 1.1 or more, where its
    // soft edge lies beyond the corners.
    bool IsIdle() const override;

    // Looks the shader up by name; the same shader again changes nothing.
    void SetShader(const std::string& shaderName);
    const Graphics::Material& GetMaterial() const { return material; }

    float transitionOffset = 0.0f;

    RTTR_ENABLE(PostProcessingPass)

private:
    Graphics::Material material;
};
