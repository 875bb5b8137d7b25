#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "game/ui/Transition.h"

namespace {

// The "Darkness" animation lasts 1 s: the fade-out takes 2 s at speed 0.5, the fade-in 1 s of
// setup pose and then 1 / 0.37 s at speed 0.37. Frames of 0.1 s.
constexpr float Tenth = 0.1f;

class TransitionGLTest : public FlowFixture {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 180;

    // Loads the world and makes its main camera draw into a picture that can be read back.
    RenderTexture* LoadDrawnWorld(const std::string& path) {
        if (!world.LoadWorld(path)) return nullptr;
        world.GetSystemManager().InitAll();
        Camera* view = world.GetComponent<Camera>(world.GetEntityByName("Camera"));
        if (view == nullptr) return nullptr;
        view->renderTexture.Resize(Width, Height);
        view->renderTexture.GenerateTexture();
        return &view->renderTexture;
    }

    // One frame over a black window, as the game clears it.
    void DrawnFrame(RenderTexture& picture) {
        picture.Clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        Frame(Tenth);
    }

    // The pixels of the picture that are not black.
    static int Lit(const RenderTexture& picture) {
        const std::vector<glm::u8vec4> pixels = ReadPixels(picture);
        return static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                              [](glm::u8vec4 p) { return p.r + p.g + p.b > 12; }));
    }

    static std::vector<std::string> ShippedWorlds() {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator("assets/Worlds")) {
            if (entry.path().extension() == ".world") paths.push_back(entry.path().string());
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }
};

TEST_F(TransitionGLTest, TheWorldChangesAtTheEndOfTheFrameTheFadeOutEndsIn) {
    realLoads = true;
    Transition::StartFadeOut(world, "assets/Worlds/Win.world");
    Frames(19, Tenth);
    EXPECT_EQ(world.GetName(), "Flow");
    Frame(Tenth);
    EXPECT_EQ(world.GetName(), "Win");
    EXPECT_TRUE(Exists("CrossFade"));
}

TEST_F(TransitionGLTest, APausedFadeOutNeverEndsAndAnEmptyPathChangesNothing) {
    Transition::StartFadeOut(world, "assets/Worlds/Win.world");
    SetTimeScale(0.0f);
    Frames(50, Tenth);
    EXPECT_TRUE(loadedWorlds.empty());
    SetTimeScale(1.0f);
    Frames(21, Tenth);
    EXPECT_EQ(loadedWorlds.size(), 1u);

    Transition::StartFadeOut(world, "");
    Frames(30, Tenth);
    EXPECT_EQ(loadedWorlds.size(), 1u);
}

TEST_F(TransitionGLTest, TheFadeInHoldsItsPoseForASecondThenPlaysAndGoes) {
    Transition::StartFadeIn(world);
    const Entity fade = world.GetEntityByName("CrossFade");
    ASSERT_TRUE(fade.IsValid());
    Animation* animation = world.GetComponent<Animation>(fade);
    ASSERT_NE(animation, nullptr);
    Frames(9, Tenth);
    EXPECT_FALSE(animation->IsPlaying());
    Frames(2, Tenth);
    EXPECT_TRUE(animation->IsPlaying());
    Frames(25, Tenth);
    EXPECT_TRUE(Exists("CrossFade"));
    Frames(3, Tenth);
    EXPECT_FALSE(Exists("CrossFade"));
}

// The screen is as dark while the new world loads as during the fade-in's second of setup pose, so
// the frame that carried the load counts towards that second: a short load adds no black. A load
// longer than the second ends it at once, and the animation still plays from its first pose for
// its whole length (1 / 0.37 s); a later frame that ends the hold moves the animation by what it
// had beyond it.
TEST_F(TransitionGLTest, TheFadeInsHoldCountsTheLoadAndItsAnimationPlaysWhole) {
    struct LoadCase {
        const char* name;
        float loadFrame;
        float holdFrame;
        int holdFrames;       // frames after the load's, the last of which ends the hold
        int animationFrames;  // frames of 0.1 s after which the animation still shows
    };
    const LoadCase cases[] = {
        {"short load", 0.4f, Tenth, 6, 27},
        {"hold ending 0.15 s into a frame", 0.4f, 0.25f, 3, 25},
        {"load longer than the hold", 1.5f, Tenth, 0, 27},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transition::StartFadeIn(world);
        Animation* animation = world.GetComponent<Animation>(world.GetEntityByName("CrossFade"));
        ASSERT_NE(animation, nullptr);
        Frame(c.loadFrame);
        if (c.holdFrames > 0) {
            Frames(c.holdFrames - 1, c.holdFrame);
            EXPECT_FALSE(animation->IsPlaying());
            Frame(c.holdFrame);
        }
        EXPECT_TRUE(animation->IsPlaying());
        Frames(c.animationFrames, Tenth);
        EXPECT_TRUE(Exists("CrossFade"));
        Frames(2, Tenth);
        EXPECT_FALSE(Exists("CrossFade"));
        Transition::ResetState();
    }
}

// Nothing moves before the player can see it: the game time stands still while the fade-in plays
// (its own time still stops for a pause and while the clock is stopped, the window away), and runs
// again however the fade-in ends.
TEST_F(TransitionGLTest, TheGameTimeWaitsForTheFadeInHoweverItEnds) {
    const double start = GetTotalTime();
    Transition::StartFadeIn(world);
    Frames(20, Tenth);
    SetTimeScale(0.0f);
    Frames(30, Tenth);
    SetTimeScale(1.0f);
    // The window away: the game's frames measure nothing while the clock is stopped.
    SetTimeRunning(false);
    for (int frame = 0; frame < 30; ++frame) {
        UpdateFrameTime();
        world.Update();
    }
    SetTimeRunning(true);
    EXPECT_TRUE(Exists("CrossFade"));
    EXPECT_EQ(GetTotalTime(), start);
    Frames(18, Tenth);
    EXPECT_FALSE(Exists("CrossFade"));
    EXPECT_FALSE(IsGameTimeHeld());
    Frame(Tenth);
    EXPECT_GT(GetTotalTime(), start);

    struct Ending {
        const char* name;
        std::function<void()> end;
    };
    const Ending endings[] = {
        {"ended at once", [this] { Transition::EndFadeIn(world); }},
        {"its entity gone", [this] { world.DestroyEntity(world.GetEntityByName("CrossFade")); }},
        {"a fade-out started", [this] { Transition::StartFadeOut(world, ""); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        Transition::StartFadeIn(world);
        Frame(Tenth);
        EXPECT_TRUE(IsGameTimeHeld());
        ending.end();
        Frame(Tenth);
        EXPECT_FALSE(IsGameTimeHeld());
        const double before = GetTotalTime();
        Frame(Tenth);
        EXPECT_GT(GetTotalTime(), before);
        Transition::ResetState();
    }
}

// Both fades are skeletons posed by the animation system: in a world without it they would run
// their time unseen. In every shipped world the fade-in covers the screen at once and then clears
// it, and a fade-out darkens it by its end. This form's debug lines (colliders, button rectangles)
// stay over the fades, so a covered picture still holds a few lit pixels. The world shown is written
// next to the test program as fades_<world>_shown.png; a covered picture shows nothing to look at,
// so a fade's picture is written only when it fails to cover the world.
TEST_F(TransitionGLTest, EveryShippedWorldDrawsItsFades) {
    realLoads = true;
    const std::vector<std::string> worlds = ShippedWorlds();
    ASSERT_GE(worlds.size(), 7u);
    for (const std::string& path : worlds) {
        SCOPED_TRACE(path);
        RenderTexture* picture = LoadDrawnWorld(path);
        ASSERT_NE(picture, nullptr);
        // The intro's first logo at its brightest; the game-over world's opening wipe over.
        for (int frame = 0; frame < 16; ++frame) DrawnFrame(*picture);
        const int shown = Lit(*picture);
        const std::string stem = std::filesystem::path(path).stem().string();
        WritePng(*picture, "fades_" + stem + "_shown.png");
        ASSERT_GT(shown, Width * Height / 50) << "the world shows too little to cover";

        Transition::StartFadeIn(world);
        DrawnFrame(*picture);
        const int covered = Lit(*picture);
        EXPECT_LT(covered, shown / 4) << "the fade-in does not cover the screen";
        if (covered >= shown / 4) WritePng(*picture, "fades_" + stem + "_fade_in.png");
        for (int frame = 0; frame < 40 && Exists("CrossFade"); ++frame) DrawnFrame(*picture);
        const int cleared = Lit(*picture);
        EXPECT_GT(cleared, shown / 2) << "the fade-in did not clear the screen";

        Transition::StartFadeOut(world, "");
        int darkest = cleared;
        for (int frame = 0; frame < 21; ++frame) {
            DrawnFrame(*picture);
            darkest = std::min(darkest, Lit(*picture));
        }
        EXPECT_LT(darkest, cleared / 4) << "the fade-out does not darken the screen";
        if (darkest >= cleared / 4) WritePng(*picture, "fades_" + stem + "_fade_out.png");
        world.GetSystemManager().ExitAll();
        Transition::ResetState();
    }
}

}  // namespace
