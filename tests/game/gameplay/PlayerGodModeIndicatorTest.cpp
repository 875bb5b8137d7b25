/*
 * Checks that the player's god mode indicator switches only on the frame the G key goes down,
 * adding a particle aura and tinting the renderer's "Color" property orange while on, and undoing
 * both when switched off. GodModeScene builds a world with the behaviour system, a shader record
 * with a white default "Color", and a bare player entity. WithRenderer gives the player a renderer
 * on that shader, then the indicator. Each Frame feeds G's state, updates the world and closes the
 * input frame, so holding G counts as one key-down.
 */
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/graphics/MaterialProperty.h"
#include "engine/graphics/ParticleSystemComponent.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "game/gameplay/PlayerGodModeIndicator.h"

namespace {

using Graphics::Color;

constexpr int GKey = GLFW_KEY_G;
// Expected tints: White is vec4(1.0f), every channel 1, matching the shader's default Color(1, 1,
// 1, 1).
const glm::vec4 Orange(1.0f, 0.6f, 0.0f, 1.0f);
const glm::vec4 White(1.0f);

// A player entity whose renderer has a "Color" property (a shader record without a GL program),
// stepped frame by frame with the G key held or not.
class GodModeScene {
public:
    GodModeScene() {
        world.GetSystemManager().AddSystem("BehaviorSystem");
        shader.name = "tinted";
        auto colour = Graphics::GenericMaterialProperty::Create(GL_RGBA, "Color", &shader);
        colour->SetValue(Color(1, 1, 1, 1));
        // Registered as a shader default, so a renderer given this shader starts with a white
        // "Color" property.
        shader.defaultProperties.emplace("Color", colour);
        player = world.CreateEntity();
    }
    // One last frame with G up, so no scene hands a held G to the next scene or test.
    ~GodModeScene() { Frame(false); }

    PlayerGodModeIndicator& WithRenderer() {
        world.AddComponent<Renderer>(player)->material.SetShader(&shader);
        return *world.AddComponent<PlayerGodModeIndicator>(player);
    }

    void Frame(bool gHeld) {
        HandleKeyEvent(GKey, gHeld ? GLFW_PRESS : GLFW_RELEASE, gHeld);
        world.Update();
        EndInputFrame();
    }

    glm::vec4 Tint() {
        return world.GetComponent<Renderer>(player)
            ->material.GetProperty("Color")
            ->GetValue()
            .get_value<Color>()
            .ToVec4();
    }

    World world{"God mode"};
    Graphics::Shader shader;
    Entity player;
};

// Lets TEST_F bodies call the scene's helpers directly; the scene's destructor still releases G at
// teardown.
class PlayerGodModeTest : public ::testing::Test, protected GodModeScene {};

struct KeyCase {
    const char* name;
    std::vector<bool> gHeld;  // one entry a frame
    bool on;
};

// Only the frame in which G goes down counts; the aura and the tint follow the mode, the aura's
// component going at the end of the update that switched the mode off.
TEST(PlayerGodModeIndicatorTest, GKeySwitchesOnKeyDownOnly) {
    // The mode flips once per key-down, so an odd number of presses ends on: {true, false, true}
    // switches on, releases, then switches off.
    const KeyCase cases[] = {
        {"never pressed", {false, false}, false},
        {"one press", {true}, true},
        {"held for frames", {true, true, true}, true},
        {"pressed and released", {true, false}, true},
        {"pressed twice", {true, false, true}, false},
        {"pressed three times", {true, false, true, false, true}, true},
    };
    for (const KeyCase& c : cases) {
        // A fresh scene per case keeps the mode, aura and key state from leaking between cases.
        GodModeScene scene;
        PlayerGodModeIndicator& indicator = scene.WithRenderer();
        for (bool held : c.gHeld) scene.Frame(held);

        EXPECT_EQ(indicator.IsEnabled(), c.on) << c.name;
        EXPECT_EQ(scene.world.GetComponent<ParticleSystemComponent>(scene.player) != nullptr, c.on)
            << c.name;
        EXPECT_EQ(scene.Tint(), c.on ? Orange : White) << c.name;
    }
}

TEST_F(PlayerGodModeTest, SwitchingOnGivesTheAuraTheBuffPreset) {
    WithRenderer();
    Frame(true);
    const ParticleSystemComponent* aura = world.GetComponent<ParticleSystemComponent>(player);
    ASSERT_NE(aura, nullptr);
    // Built from the same preset, so the check follows the preset's values without copying them.
    ParticleSystemComponent buff;
    buff.SetTemplate(ParticlePreset::Buff);
    EXPECT_EQ(aura->startColor.ToVec4(), buff.startColor.ToVec4());
    EXPECT_EQ(aura->endColor.ToVec4(), buff.endColor.ToVec4());
    EXPECT_EQ(aura->lifetimeMax, buff.lifetimeMax);
}

// A particle component the player already had becomes the aura, and goes with it.
TEST_F(PlayerGodModeTest, AnExistingParticleComponentIsReusedAndRemoved) {
    ParticleSystemComponent* own = world.AddComponent<ParticleSystemComponent>(player);
    own->emissionCount = 9.0f;
    WithRenderer();
    Frame(true);
    EXPECT_EQ(world.GetComponent<ParticleSystemComponent>(player), own);
    EXPECT_EQ(own->emissionCount, 9.0f) << "the preset leaves the emission count alone";
    // Releasing and pressing again switches the mode off, which removes the reused component
    // itself.
    Frame(false);
    Frame(true);
    EXPECT_EQ(world.GetComponent<ParticleSystemComponent>(player), nullptr);
}

// With no renderer there is no tint to set, yet the mode and aura still switch both ways.
TEST_F(PlayerGodModeTest, WithoutRendererTheTintIsSkipped) {
    PlayerGodModeIndicator& indicator = *world.AddComponent<PlayerGodModeIndicator>(player);
    Frame(true);
    EXPECT_TRUE(indicator.IsEnabled());
    EXPECT_NE(world.GetComponent<ParticleSystemComponent>(player), nullptr);
    Frame(false);
    Frame(true);
    EXPECT_FALSE(indicator.IsEnabled());
    EXPECT_EQ(world.GetComponent<ParticleSystemComponent>(player), nullptr);
}

}  // namespace
