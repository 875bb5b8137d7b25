/*
 * Drives IntroManager through quarter-second frames in a world with three logo entities whose
 * names it is given. Each logo's material alpha peaks in the middle of its three-second stage.
 * After the stages, the main menu world is asked for through the fixture's recording loader.
 * Because realLoads is false, nothing is actually loaded. A click skips ahead, but a key already
 * down before the intro began does not.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/graphics/MaterialProperty.h"
#include "engine/graphics/Renderer.h"
#include "game/ui/IntroManager.h"

namespace {

// Quarter-second frames put the three-second stage edges exactly on frame boundaries.
constexpr float Quarter = 0.25f;

// The intro world: three logos and the manager naming them.
class IntroManagerGLTest : public FlowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FlowFixture::SetUp());
        // The unlit shader gives each logo a material with the "Color" property that Alpha reads.
        for (const char* name : {"School", "Team", "Audio"}) {
            const Entity logo = world.CreateEntity();
            world.SetEntityName(logo, name);
            world.AddComponent<Renderer>(logo)->material.SetShader("unlit");
        }
        intro = world.AddComponent<IntroManager>(world.CreateEntity());
        intro->northwickLogoName = "School";
        intro->gameTeamLogoName = "Team";
        intro->fmodLogoName = "Audio";
        intro->Init();
        intro->Start();
    }

    float Alpha(const char* name) {
        auto colour = world.GetComponent<Renderer>(world.GetEntityByName(name))
                          ->material.GetProperty("Color");
        return static_cast<Graphics::MaterialProperty<Graphics::Color>*>(colour.get())->value.a;
    }

    IntroManager* intro = nullptr;
};

TEST_F(IntroManagerGLTest, EachLogoPeaksMidStageAndTheMainMenuFollowsAfterNineSeconds) {
    Frames(7, Quarter);  // the seventh frame shows 1.5 s into the first stage
    EXPECT_FLOAT_EQ(Alpha("School"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("Team"), 0.0f);
    // The first stage ends in the frame starting after 3 s; the next frame shows the team's logo.
    Frames(8, Quarter);
    EXPECT_EQ(intro->GetStage(), 1);
    EXPECT_FLOAT_EQ(Alpha("School"), 0.0f);
    EXPECT_GT(Alpha("Team"), 0.0f);
    // Fifteen frames of 0.25 s means 3.75 s have passed, and the loop allows up to 20 s.
    float seconds = 15 * Quarter;
    while (loadedWorlds.empty() && seconds < 20.0f) {
        Frame(Quarter);
        seconds += Quarter;
    }
    ASSERT_EQ(loadedWorlds.size(), 1u);
    EXPECT_EQ(loadedWorlds.front(), "assets/Worlds/MainMenu.world");
    EXPECT_GT(seconds, 9.0f);
    EXPECT_LE(seconds, 10.0f);
}

TEST_F(IntroManagerGLTest, AClickSkipsButAKeyHeldFromBeforeDoesNot) {
    // This input frame ends before the intro's frames run, so they see the key as held, not newly
    // pressed.
    HandleKeyEvent(32, KeyPress, true);
    EndInputFrame();
    Frames(4, Quarter);
    EXPECT_TRUE(loadedWorlds.empty());
    HandleKeyEvent(32, KeyRelease, false);

    HandleMouseButtonEvent(0, true);
    Frame(Quarter);
    HandleMouseButtonEvent(0, false);
    ASSERT_EQ(loadedWorlds.size(), 1u);
    // The skip asks for the main menu without moving past stage 0.
    EXPECT_EQ(intro->GetStage(), 0);
}

}  // namespace
