#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/PostProcessingComponent.h"
#include "game/ui/DeathVignettePostProcessing.h"
#include "game/ui/TransitionPostProcessing.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/RecolourCheck.h"

namespace {

constexpr int Size = 32;

// The passes a level's camera carries sit idle through almost all of play; an idle pass is
// skipped, which is only right when drawing it would change nothing.
class IdlePassGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        for (RenderTexture* target : {&scene, &ui}) {
            target->Resize(Size, Size);
            target->GenerateTexture();
        }
    }

    // A half-covered colour: a pass that darkens or covers anything shows.
    std::vector<glm::u8vec4> ImageAfter(PostProcessingPass& pass) {
        scene.Clear(glm::vec4(0.2f, 0.6f, 0.4f, 0.5f));
        RenderTexture copy;
        copy.Resize(Size, Size);
        copy.GenerateTexture();
        copy.Clear(glm::vec4(0.2f, 0.6f, 0.4f, 0.5f));
        glViewport(0, 0, Size, Size);
        glDepthFunc(GL_ALWAYS);
        pass.Apply(copy, scene);
        glDepthFunc(GL_LESS);
        copy.DeleteTexture();
        return ReadPixels(scene);
    }

    std::vector<glm::u8vec4> Untouched() {
        scene.Clear(glm::vec4(0.2f, 0.6f, 0.4f, 0.5f));
        return ReadPixels(scene);
    }

    RenderTexture scene;
    RenderTexture ui;
};

TEST_F(IdlePassGLTest, IdleTransitionsWouldChangeNothingAndWorkingOnesDo) {
    const struct {
        const char* shader;
        float offset;
        bool idle;
    } cases[] = {
        {"transition_pp", 0.0f, true},         {"transition_pp", -1.0f, true},
        {"transition_pp", 0.3f, false},        {"transition_death_pp", 1.1f, true},
        {"transition_death_pp", 2.0f, true},   {"transition_death_pp", 0.5f, false},
        {"transition_death_pp", -0.5f, false},
    };
    const std::vector<glm::u8vec4> untouched = Untouched();
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.shader) + " at " + std::to_string(entry.offset));
        TransitionPostProcessing pass;
        pass.SetShader(entry.shader);
        pass.transitionOffset = entry.offset;
        EXPECT_EQ(pass.IsIdle(), entry.idle);
        EXPECT_EQ(ImageAfter(pass) == untouched, entry.idle);
    }
}

TEST_F(IdlePassGLTest, VignetteIsIdleAtZeroIntensity) {
    const std::vector<glm::u8vec4> untouched = Untouched();
    DeathVignettePostProcessing pass;
    EXPECT_TRUE(pass.IsIdle());
    EXPECT_EQ(ImageAfter(pass), untouched);
    pass.intensity = 0.4f;
    EXPECT_FALSE(pass.IsIdle());
    EXPECT_NE(ImageAfter(pass), untouched);
}

// Idle passes are skipped; the interface counts as worked on only while a UI pass is not idle.
TEST_F(IdlePassGLTest, ComponentSkipsIdlePasses) {
    PostProcessingComponent effects;
    auto* wipe = static_cast<TransitionPostProcessing*>(
        effects.AddUIPass(rttr::type::get<TransitionPostProcessing>()));
    ASSERT_NE(wipe, nullptr);
    EXPECT_FALSE(effects.HasWorkingUIPass());
    wipe->transitionOffset = 2.0f;
    EXPECT_TRUE(effects.HasWorkingUIPass());

    ui.Clear(glm::vec4(1.0f));
    glViewport(0, 0, Size, Size);
    effects.ApplyPasses(scene, ui);
    EXPECT_EQ(ReadPixel(ui, Size / 2, Size / 2), glm::u8vec4(0, 0, 0, 255)) << "fully wiped";
}

using RecolourGLTest = GraphicsTest;

// Drawn in place, each effect shades only the pixels it may change and clears what it turns black,
// yet gives the picture its shader gives drawn over the whole screen, within a step of colour: at
// the strengths a fade and the rim pass through, on a screen of the game's shape. A fade that has
// covered everything is a clear alone.
TEST_F(RecolourGLTest, EffectsDrawnOverTheirAreaGiveThePictureOfTheWholeScreenDraw) {
    const glm::ivec2 size(320, 180);
    const struct {
        const char* shader;
        float value;
        double mostShaded;
    } cases[] = {
        // The wipe's soft edge is 0.3 of the width; left of it all is dark.
        {"transition_pp", 0.05f, 0.22},
        {"transition_pp", 0.5f, 0.32},
        {"transition_pp", 0.9f, 0.32},
        {"transition_pp", 1.2f, 0.0},
        // The circle leaves a square inside its clear middle undrawn; closed, it is all dark.
        {"transition_death_pp", 1.0f, 0.5},
        {"transition_death_pp", 0.45f, 0.85},
        {"transition_death_pp", 0.05f, 1.0},
        {"transition_death_pp", -0.1f, 0.0},
        {"transition_death_pp", -2.0f, 0.0},
        // The rim leaves a square inside its untouched middle undrawn.
        {"death_vignette_pp", 0.05f, 0.94},
        {"death_vignette_pp", 0.25f, 0.94},
        {"death_vignette_pp", 0.5f, 0.94},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.shader) + " at " + std::to_string(entry.value));
        PostProcessingComponent effects;
        PostProcessingPass* pass = nullptr;
        if (std::string(entry.shader) == "death_vignette_pp") {
            auto* rim = static_cast<DeathVignettePostProcessing*>(
                effects.AddPass(rttr::type::get<DeathVignettePostProcessing>()));
            rim->intensity = entry.value;
            pass = rim;
        } else {
            auto* fade = static_cast<TransitionPostProcessing*>(
                effects.AddPass(rttr::type::get<TransitionPostProcessing>()));
            fade->SetShader(entry.shader);
            fade->transitionOffset = entry.value;
            pass = fade;
        }
        const RecolourComparison comparison = CompareRecolour(effects, *pass, size);
        EXPECT_LE(comparison.largestDifference, 1);
        EXPECT_LE(comparison.shadedShare, entry.mostShaded);
    }
}

}  // namespace
