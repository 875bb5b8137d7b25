#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/BloomPostProcessing.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/UICenter.h"
#include "engine/graphics/UITransform.h"
#include "game/ui/DeathVignetteBehavior.h"
#include "game/ui/DeathVignettePostProcessing.h"
#include "game/ui/TransitionBehavior.h"
#include "game/ui/TransitionPostProcessing.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

using Graphics::Color;

constexpr int Width = 320;
constexpr int Height = 180;
constexpr double TwoPi = 6.283185307179586;

// A camera drawing a small scene through the effects as a level's camera carries them: a
// transition and the death vignette in "Passes", a transition in "UI Passes". Each stage is
// written next to the test program as a PNG for a person to look at.
class ScreenEffectsGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        world.GetSystemManager().AddSystem("BehaviorSystem");
        world.GetSystemManager().AddSystem("RenderSystem");
        camera = world.CreateEntity();
        world.SetEntityName(camera, "Camera");
        Camera* view = world.AddComponent<Camera>(camera);
        view->renderTexture.Resize(Width, Height);
        view->renderTexture.GenerateTexture();
        output = &view->renderTexture;
        world.AddComponent<UICenter>(camera);
        auto* effects = world.AddComponent<PostProcessingComponent>(camera);
        scenePass = static_cast<TransitionPostProcessing*>(
            effects->AddPass(rttr::type::get<TransitionPostProcessing>()));
        vignettePass = static_cast<DeathVignettePostProcessing*>(
            effects->AddPass(rttr::type::get<DeathVignettePostProcessing>()));
        uiPass = static_cast<TransitionPostProcessing*>(
            effects->AddUIPass(rttr::type::get<TransitionPostProcessing>()));
        transition = world.AddComponent<TransitionBehavior>(camera);
        vignette = world.AddComponent<DeathVignetteBehavior>(camera);

        AddSprite({0, 0, 0}, {40, 20}, Color(0.35f, 0.45f, 0.6f, 1));  // backdrop
        AddSprite({-4, 1, 1}, {4, 4}, Color(0.9f, 0.25f, 0.2f, 1));
        AddSprite({0, 0, 1}, {2, 2}, Color(1, 1, 1, 1));
        AddSprite({5, -1, 1}, {3, 5}, Color(0.2f, 0.8f, 0.3f, 1));
        AddInterfaceBar();
        world.GetSystemManager().InitAll();
        Frame(0.0f);  // the first frame makes the render targets
    }

    void TearDown() override {
        world.GetSystemManager().ExitAll();
        GetMainCamera().Choose(nullptr);
    }

    void AddSprite(glm::vec3 position, glm::vec2 size, Color colour) {
        const Entity entity = world.CreateEntity();
        world.AddComponent<Position>(entity)->value = position;
        world.AddComponent<Scale>(entity)->value = glm::vec3(size, 1.0f);
        Paint(*world.AddComponent<Renderer>(entity), colour);
    }

    void AddInterfaceBar() {
        const Entity entity = world.CreateEntity();
        UITransform* transform = world.AddComponent<UITransform>(entity);
        transform->SetPosition({0.0f, -4.0f});
        transform->SetScale({12.0f, 1.0f});
        Paint(*world.AddComponent<Renderer>(entity), Color(0.95f, 0.85f, 0.2f, 1));
    }

    static void Paint(Renderer& renderer, Color colour) {
        renderer.material.SetShader("unlit");
        renderer.material.SetProperty<Color>("Color", colour);
        renderer.material.SetTexture(0, TextureManager::GetTexture("WhiteTexture"));
        renderer.SetMesh("unit_square", 0);
    }

    // One world update (behaviours, then rendering) after a frame of that length, over a dark
    // backdrop as a window has.
    void Frame(float seconds) {
        output->Clear(glm::vec4(0.05f, 0.05f, 0.06f, 1.0f));
        SetFrameTime(seconds);
        world.Update();
    }

    // x and y as fractions of the picture, from its bottom left.
    glm::vec4 PixelAt(float x, float y) const {
        glm::vec4 pixel(0.0f);
        glBindFramebuffer(GL_FRAMEBUFFER, output->GetFramebuffer());
        glReadPixels(static_cast<int>(x * (Width - 1)), static_cast<int>(y * (Height - 1)), 1, 1,
                     GL_RGBA, GL_FLOAT, &pixel[0]);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixel;
    }

    void WritePng(const std::string& stage) const {
        ASSERT_NO_FATAL_FAILURE(
            GraphicsTest::WritePng(*output, "screen_effects_" + stage + ".png"));
    }

    static float Brightness(const glm::vec4& pixel) { return pixel.r + pixel.g + pixel.b; }

    World world{"Effects"};
    Entity camera;
    RenderTexture* output = nullptr;
    TransitionPostProcessing* scenePass = nullptr;
    TransitionPostProcessing* uiPass = nullptr;
    DeathVignettePostProcessing* vignettePass = nullptr;
    TransitionBehavior* transition = nullptr;
    DeathVignetteBehavior* vignette = nullptr;
};

const glm::vec2 LeftEdge(0.02f, 0.5f);
const glm::vec2 RightEdge(0.98f, 0.5f);
const glm::vec2 Centre(0.5f, 0.5f);
const glm::vec2 Corner(0.01f, 0.01f);
const glm::vec2 InterfaceBar(0.5f, 0.1f);

// A door's wipe: over a duration of 2.2 s the offset equals the elapsed time, so 0.5 s frames
// show 0, 0.5 and 1: clear, the left half dark, everything dark (the interface too).
TEST_F(ScreenEffectsGLTest, DoorWipeDarkensFromTheLeft) {
    transition->StartTransition(2.2f, 0.0f, 1.0f);
    Frame(0.5f);
    WritePng("wipe_0");
    EXPECT_GT(Brightness(PixelAt(LeftEdge.x, LeftEdge.y)), 1.0f) << "clear at 0";
    EXPECT_GT(Brightness(PixelAt(InterfaceBar.x, InterfaceBar.y)), 1.5f);

    Frame(0.5f);
    WritePng("wipe_half");
    EXPECT_LT(Brightness(PixelAt(LeftEdge.x, LeftEdge.y)), 0.02f) << "dark on the left at 0.5";
    EXPECT_GT(Brightness(PixelAt(RightEdge.x, RightEdge.y)), 1.0f) << "clear on the right";
    // The backdrop (brightness 1.4) half dark in the middle of the soft edge: the empty interface
    // layer above it must not cover the edge with black.
    const float edge = Brightness(PixelAt(0.5f, 0.8f));
    EXPECT_GT(edge, 0.4f);
    EXPECT_LT(edge, 1.0f);

    // Nothing is left to look at: the whole picture is read instead of written.
    Frame(0.5f);
    for (glm::vec2 at : {LeftEdge, Centre, RightEdge, InterfaceBar}) {
        EXPECT_LT(Brightness(PixelAt(at.x, at.y)), 0.02f) << at.x << "," << at.y;
    }
    const std::vector<glm::u8vec4> pixels = ReadPixels(*output);
    const auto lit = std::count_if(pixels.begin(), pixels.end(), [](glm::u8vec4 pixel) {
        return std::max({pixel.r, pixel.g, pixel.b}) > 2;
    });
    EXPECT_EQ(lit, 0) << "pixels still lit when the wipe has covered everything";
}

// The death transition closes a circle on the centre: over a duration of 2.2 s from 1 to 0 the
// offset (the circle's radius) is 1 minus the elapsed time.
TEST_F(ScreenEffectsGLTest, DeathTransitionClosesACircleOnTheCentre) {
    transition->StartDeathTransition(2.2f, 1.0f, 0.0f);
    for (const TransitionPostProcessing* pass : {scenePass, uiPass}) {
        ASSERT_NE(pass->GetMaterial().GetShader(), nullptr);
        EXPECT_EQ(pass->GetMaterial().GetShader()->name, "transition_death_pp");
    }
    Frame(0.35f);
    WritePng("death_1");
    EXPECT_GT(Brightness(PixelAt(Corner.x, Corner.y)), 0.5f) << "all open at radius 1";

    Frame(0.35f);
    Frame(0.35f);
    WritePng("death_0.3");
    EXPECT_GT(Brightness(PixelAt(Centre.x, Centre.y)), 2.5f) << "the white centre stays";
    EXPECT_LT(Brightness(PixelAt(Corner.x, Corner.y)), 0.02f);
    EXPECT_LT(Brightness(PixelAt(LeftEdge.x, LeftEdge.y)), 0.02f);

    transition->StartTransition(1.0f, 0.0f, 0.0f);
    for (const TransitionPostProcessing* pass : {scenePass, uiPass}) {
        EXPECT_EQ(pass->GetMaterial().GetShader()->name, "transition_pp");
    }
    Frame(0.1f);
    EXPECT_GT(Brightness(PixelAt(Corner.x, Corner.y)), 0.5f) << "an ordinary start clears it";
}

// The low-health rim: red at the edges, the centre untouched, nothing once disabled.
TEST_F(ScreenEffectsGLTest, DeathVignetteReddensTheRim) {
    const glm::vec4 before = PixelAt(Corner.x, Corner.y);
    vignette->Enable();
    // A game time at which the pulse is at its clamped peak of 0.5.
    const double peak = 0.3 + TwoPi * std::ceil(GetTotalTime() / TwoPi + 1.0);
    Frame(static_cast<float>(peak - GetTotalTime()));
    EXPECT_NEAR(vignettePass->intensity, 0.5f, 1e-3f);
    WritePng("vignette");
    const glm::vec4 rim = PixelAt(Corner.x, Corner.y);
    EXPECT_GT(rim.r, before.r + 0.1f);
    EXPECT_LT(rim.b, before.b - 0.2f);
    EXPECT_NEAR(PixelAt(Centre.x, Centre.y).b, 1.0f, 0.02f) << "the centre is untouched";

    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    EXPECT_EQ(TextureOnUnit(1), 0) << "the pass leaves unit 1 empty";

    vignette->Disable();
    Frame(0.1f);
    EXPECT_NEAR(PixelAt(Corner.x, Corner.y).b, before.b, 0.02f);
}

// The recolouring passes are drawn straight onto the output when nothing else needs the layers; a
// bloom at exposure 0, which changes no pixel, at the front of "Passes" sends the same frame
// through the layers. Both must give the same picture, within a step of colour, in each state the
// effects meet: a wipe on its way and over the rim, a wipe or a death circle that covers all, the
// death circle over the pulsing rim, the rim alone.
TEST_F(ScreenEffectsGLTest, EffectsDrawnOnTheOutputLookAsThroughTheLayers) {
    struct State {
        const char* name;
        void (*enter)(TransitionBehavior&, DeathVignetteBehavior&);
    };
    const State states[] = {
        {"wipe half way",
         [](TransitionBehavior& transition, DeathVignetteBehavior&) {
             transition.StartTransition(2.2f, 0.5f, 0.5f);
         }},
        {"wipe setting off",
         [](TransitionBehavior& transition, DeathVignetteBehavior&) {
             transition.StartTransition(2.2f, 0.1f, 0.1f);
         }},
        {"wipe over the rim",
         [](TransitionBehavior& transition, DeathVignetteBehavior& vignette) {
             transition.StartTransition(2.2f, 0.3f, 0.3f);
             vignette.Enable();
         }},
        {"wipe over all",
         [](TransitionBehavior& transition, DeathVignetteBehavior&) {
             transition.StartTransition(2.2f, 1.5f, 1.5f);
         }},
        {"death circle closed",
         [](TransitionBehavior& transition, DeathVignetteBehavior&) {
             transition.StartDeathTransition(2.2f, -0.5f, -0.5f);
         }},
        {"death circle over the rim",
         [](TransitionBehavior& transition, DeathVignetteBehavior& vignette) {
             transition.StartDeathTransition(2.2f, 0.45f, 0.45f);
             vignette.Enable();
         }},
        {"rim alone",
         [](TransitionBehavior&, DeathVignetteBehavior& vignette) { vignette.Enable(); }},
    };
    auto* effects = world.GetComponent<PostProcessingComponent>(camera);
    // A time at which the rim's pulse is at its peak.
    Frame(
        static_cast<float>(0.3 + TwoPi * std::ceil(GetTotalTime() / TwoPi + 1.0) - GetTotalTime()));
    for (const State& state : states) {
        state.enter(*transition, *vignette);
        Frame(0.0f);
        const std::vector<glm::u8vec4> straight = ReadPixels(*output);

        auto* bloom = static_cast<BloomPostProcessing*>(
            effects->AddPass(rttr::type::get<BloomPostProcessing>()));
        ASSERT_NE(bloom, nullptr);
        bloom->exposure = 0.0f;
        effects->passes.push_front(effects->passes.back());
        effects->passes.pop_back();
        Frame(0.0f);
        const std::vector<glm::u8vec4> layered = ReadPixels(*output);
        effects->passes.pop_front();

        ASSERT_EQ(straight.size(), layered.size());
        int worst = 0;
        for (std::size_t pixel = 0; pixel < straight.size(); ++pixel) {
            for (int channel = 0; channel < 3; ++channel) {
                worst =
                    std::max(worst, std::abs(straight[pixel][channel] - layered[pixel][channel]));
            }
        }
        EXPECT_LE(worst, 1) << state.name;
        vignette->Disable();
        transition->StartTransition(0.0f, 0.0f, 0.0f);
        Frame(0.0f);
    }
}

// The pixels a frame shades, clears not counted.
std::uint64_t ShadedIn(const std::function<void()>& frame) {
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    frame();
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 shaded = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &shaded);
    glDeleteQueries(1, &query);
    return shaded;
}

// What each effect adds to the frame's work: a wipe on its way only its soft edge, over the world
// and the interface together, with no interface layer laid over the screen; a fade that covers
// everything, nothing but a clear, the world left undrawn; the rim, all but its middle.
TEST_F(ScreenEffectsGLTest, EffectsShadeOnlyThePixelsTheyChange) {
    const double pixels = Width * Height;
    const double plain = static_cast<double>(ShadedIn([&] { Frame(0.0f); }));
    ASSERT_GT(plain, pixels) << "the backdrop covers the picture";

    transition->StartTransition(2.2f, 0.5f, 0.5f);
    EXPECT_LE(static_cast<double>(ShadedIn([&] { Frame(0.0f); })), plain + 0.32 * pixels);
    transition->StartTransition(2.2f, 1.5f, 1.5f);
    EXPECT_EQ(ShadedIn([&] { Frame(0.0f); }), 0u);
    transition->StartDeathTransition(2.2f, -0.5f, -0.5f);
    EXPECT_EQ(ShadedIn([&] { Frame(0.0f); }), 0u);
    EXPECT_LT(Brightness(PixelAt(Centre.x, Centre.y)), 0.02f);

    transition->StartTransition(0.0f, 0.0f, 0.0f);
    vignette->Enable();
    Frame(
        static_cast<float>(0.3 + TwoPi * std::ceil(GetTotalTime() / TwoPi + 1.0) - GetTotalTime()));
    ASSERT_NEAR(vignettePass->intensity, 0.5f, 1e-3f);
    EXPECT_LE(static_cast<double>(ShadedIn([&] { Frame(0.0f); })), plain + 0.94 * pixels);
}

}  // namespace
