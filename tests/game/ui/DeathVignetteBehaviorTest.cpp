/*
 * Checks that DeathVignetteBehavior writes PulseIntensity of the total game time into the camera's
 * DeathVignettePostProcessing pass on each world update while it is enabled, and writes 0 as soon
 * as it is disabled. The free tests pin the pulse to hand-worked values and bounds, and show that
 * a camera with no pass in its ordinary passes is left alone. The fixture's tests run a camera
 * whose pass is added before the behavior, through frames with set lengths. Because the frame time
 * and time scale are set through free functions, TearDown puts the scale back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FrameTime.h"
#include "engine/core/World.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "game/ui/DeathVignetteBehavior.h"
#include "game/ui/DeathVignettePostProcessing.h"

namespace {

// Pi lets the cases land on the times where the two sines cancel.
constexpr double Pi = 3.14159265358979323846;

// One expected sample: the pulse at a total game time of `time` seconds.
struct PulseCase {
    double time;
    float intensity;
};

TEST(DeathVignetteBehaviorTest, PulseIsTheClampedSumOfTwoSines) {
    // The case comments work out |sin(t + pi) + sin(5t)| capped at 0.5; at 0.3 the sum is 0.702,
    // so the cap gives 0.5.
    const PulseCase cases[] = {
        {0.0, 0.0f},        // sin(pi) + sin(0)
        {0.1, 0.3796f},     // |-sin 0.1 + sin 0.5|
        {Pi / 6.0, 0.0f},   // sin(t + pi) = -sin(5 t): the pulse touches 0
        {Pi / 2.0, 0.0f},   // -1 + 1
        {0.3, 0.5f},        // |-0.2955 + 0.9975| clamped
        {4.0, 0.5f},        // |0.7568 + 0.9129| clamped
        {1000.4, 0.4288f},  // keeps pulsing after a long game
    };
    for (const PulseCase& c : cases) {
        EXPECT_NEAR(DeathVignetteBehavior::PulseIntensity(c.time), c.intensity, 1e-3f) << c.time;
    }
    // 2000 samples over 20 s; each ASSERT stops at the first time outside [0, 0.5] and prints that
    // time.
    for (double time = 0.0; time < 20.0; time += 0.01) {
        const float intensity = DeathVignetteBehavior::PulseIntensity(time);
        ASSERT_GE(intensity, 0.0f) << time;
        ASSERT_LE(intensity, 0.5f) << time;
    }
}

// A camera with a vignette pass, stepped with hand-set frame times.
class DeathVignetteTest : public ::testing::Test {
protected:
    // BehaviorSystem makes world.Update run the behavior, and the static_cast relies on AddPass
    // returning the type it was asked for.
    void SetUp() override {
        world.GetSystemManager().AddSystem("BehaviorSystem");
        camera = world.CreateEntity();
        pass = static_cast<DeathVignettePostProcessing*>(
            world.AddComponent<PostProcessingComponent>(camera)->AddPass(
                rttr::type::get<DeathVignettePostProcessing>()));
        vignette = world.AddComponent<DeathVignetteBehavior>(camera);
    }
    // A scale of 0 set by FrozenTimeHoldsTheIntensity would otherwise stop game time for later
    // tests.
    void TearDown() override { SetTimeScale(1.0f); }

    // The total time read after this update is the time the pass's value is compared against.
    void Frame(float seconds = 0.1f) {
        SetFrameTime(seconds);
        world.Update();
    }

    World world{"Vignette"};
    Entity camera;
    DeathVignettePostProcessing* pass = nullptr;
    DeathVignetteBehavior* vignette = nullptr;
};

TEST_F(DeathVignetteTest, EnabledPulsesWithGameTimeDisabledIsZeroAtOnce) {
    ASSERT_NE(pass, nullptr);
    Frame();
    EXPECT_EQ(pass->intensity, 0.0f) << "off until enabled";

    vignette->Enable();
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        // Exact equality: the behavior must use the same total time that GetTotalTime returns
        // after the update.
        EXPECT_EQ(pass->intensity, DeathVignetteBehavior::PulseIntensity(GetTotalTime()));
    }
    EXPECT_GT(pass->intensity, 0.0f);

    vignette->Disable();
    Frame();
    EXPECT_EQ(pass->intensity, 0.0f);
}

TEST_F(DeathVignetteTest, FrozenTimeHoldsTheIntensity) {
    vignette->Enable();
    Frame(0.37f);
    const float held = pass->intensity;
    ASSERT_GT(held, 0.0f);
    // At scale 0 the frames add no game time, so the pulse of an unchanged total repeats the value
    // it had.
    SetTimeScale(0.0f);
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(pass->intensity, held);
    }
}

// The editor may replace the camera's post-processing while the game runs: the pulse goes to the
// new vignette pass and never reaches the old one.
TEST_F(DeathVignetteTest, AReplacedPassTakesOverThePulse) {
    vignette->Enable();
    // The enabled behavior runs two frames with no component, and the ASSERT shows that an update
    // does not add one back.
    world.RemoveComponent<PostProcessingComponent>(camera);
    Frame();
    ASSERT_EQ(world.GetComponent<PostProcessingComponent>(camera), nullptr);
    Frame();

    // The old pass belonged to the removed component, so the pointer is replaced before anything
    // reads it.
    pass = static_cast<DeathVignettePostProcessing*>(
        world.AddComponent<PostProcessingComponent>(camera)->AddPass(
            rttr::type::get<DeathVignettePostProcessing>()));
    Frame(0.37f);
    EXPECT_EQ(pass->intensity, DeathVignetteBehavior::PulseIntensity(GetTotalTime()));
    EXPECT_GT(pass->intensity, 0.0f);
}

struct MissingPassCase {
    const char* name;
    bool inUiPasses;  // the only vignette pass sits in "UI Passes", which are not searched
};

TEST(DeathVignetteBehaviorTest, WithoutAPassInPassesItDoesNothing) {
    // Each case builds its own world, so nothing from the first case reaches the second.
    for (const MissingPassCase c : {MissingPassCase{"no pass", false}, {"UI pass only", true}}) {
        World world("Vignette");
        world.GetSystemManager().AddSystem("BehaviorSystem");
        const Entity camera = world.CreateEntity();
        auto* uiPass = static_cast<DeathVignettePostProcessing*>(
            c.inUiPasses ? world.AddComponent<PostProcessingComponent>(camera)->AddUIPass(
                               rttr::type::get<DeathVignettePostProcessing>())
                         : nullptr);
        DeathVignetteBehavior* vignette = world.AddComponent<DeathVignetteBehavior>(camera);
        // Adding the behavior created the component in both cases, including the one with only a
        // UI pass.
        ASSERT_NE(world.GetComponent<PostProcessingComponent>(camera), nullptr)
            << c.name << ": the component is added when missing";
        vignette->Enable();
        SetFrameTime(0.3f);
        world.Update();
        // In the "no pass" case there is nothing to read; the case passes if the update runs
        // without failing.
        if (uiPass != nullptr) {
            EXPECT_EQ(uiPass->intensity, 0.0f) << c.name;
        }
    }
}

}  // namespace
