/*
 * Clicks each button kind through the fixture's mouse and frame helpers and checks what its press
 * changes: transitions started, worlds loaded, the door's highest level, the master volume and
 * mute flag, the window's full-screen state, and the face texture in the renderer's first slot.
 * Place gives every kind its own entity at x 0, so a test can stack several buttons at different
 * heights. Tests that switch full-screen set the window back to windowed at their end, because the
 * window state outlives the test.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/UITransform.h"
#include "engine/graphics/Window.h"
#include "game/gameplay/DoorBehavior.h"
#include "game/ui/ButtonsFullscreen.h"
#include "game/ui/ButtonsMuteSounds.h"
#include "game/ui/ButtonsPlay.h"
#include "game/ui/ButtonsRetry.h"
#include "game/ui/ButtonsReturnToMainMenu.h"
#include "game/ui/ButtonsVolumeMinus.h"
#include "game/ui/ButtonsVolumePlus.h"
#include "game/ui/Transition.h"

namespace {

// Each kind on its own entity, 2 by 1 at the given height, clicked through the mouse.
class ButtonKindsGLTest : public FlowFixture {
protected:
    // A 2 by 1 button centred at (0, y) spans x -1 to 1 and y - 0.5 to y + 0.5, so buttons placed
    // 2 apart, as at 0, 2 and -2 below, never overlap.
    template <class Kind>
    Kind* Place(float y) {
        const Entity entity = world.CreateEntity();
        world.AddComponent<Renderer>(entity)->material.SetShader("unlit");
        world.AddComponent<UITransform>(entity)->SetPosition({0.0f, y});
        Kind* kind = world.AddComponent<Kind>(entity);
        kind->bounds = {2.0f, 1.0f};
        return kind;
    }

    static std::string Shown(World& world, const Button& button) {
        return world.GetComponent<Renderer>(button.GetOwner())->material.GetTexture(0).GetName();
    }

    // Counts the entities that hold a Transition; a null list means none was ever added, so the
    // count is zero.
    int Transitions() {
        ComponentList* list = world.GetComponentManager().GetComponentList<Transition>();
        return list == nullptr ? 0 : static_cast<int>(list->GetEntities().size());
    }
};

TEST_F(ButtonKindsGLTest, PlayStartsOneFadeOutHowEverOftenItIsPressed) {
    Place<Buttons::Play>(0.0f);
    ClickAt(0.0f, 0.0f);
    // The second click must reuse the fade already started, leaving one Transition entity rather
    // than two.
    ClickAt(0.0f, 0.0f);
    EXPECT_EQ(Transitions(), 1);
}

// A player who reached level three, went back to the main menu and plays again retries, after
// dying in level one, level one.
TEST_F(ButtonKindsGLTest, PlayForgetsTheLevelsAnEarlierRunReached) {
    const Entity door = world.CreateEntity();
    world.AddComponent<DoorBehavior>(door)->doorLevel = 3;
    // Start on a level 3 door raises the highest level reached; the Play press must bring it back
    // to 0.
    world.GetComponent<DoorBehavior>(door)->Start();
    Place<Buttons::Play>(0.0f);
    ClickAt(0.0f, 0.0f);
    EXPECT_EQ(DoorBehavior::GetHighestLevelReached(), 0);
}

TEST_F(ButtonKindsGLTest, RetryRestartsTheHighestLevelReachedAndClearsIt) {
    struct Case {
        int highest;
        const char* world;
    };
    // A highest level of 0 loads the main menu rather than a level.
    const Case cases[] = {{0, "assets/Worlds/MainMenu.world"},
                          {1, "assets/Worlds/MurkvaleLevelOne.world"},
                          {2, "assets/Worlds/MurkvaleLevelTwo.world"},
                          {3, "assets/Worlds/MurkvaleLevelThree.world"}};
    Place<Buttons::Retry>(0.0f);
    for (const Case& retry : cases) {
        // A door of that level starts in some world.
        const Entity door = world.CreateEntity();
        world.AddComponent<DoorBehavior>(door)->doorLevel = retry.highest;
        world.GetComponent<DoorBehavior>(door)->Start();
        ClickAt(0.0f, 0.0f);
        ASSERT_FALSE(loadedWorlds.empty());
        EXPECT_EQ(loadedWorlds.back(), retry.world) << retry.highest;
        EXPECT_EQ(DoorBehavior::GetHighestLevelReached(), 0);
        // Removed so the next case starts with only its own door in the world.
        world.DestroyEntity(door);
    }
}

TEST_F(ButtonKindsGLTest, MuteAndUnmuteNeverLoseTheChosenVolume) {
    auto* mute = Place<Buttons::MuteSounds>(0.0f);
    auto* minus = Place<Buttons::VolumeMinus>(2.0f);
    auto* plus = Place<Buttons::VolumePlus>(-2.0f);
    (void)minus;
    (void)plus;
    ClickAt(0.0f, -2.0f);  // 1.1
    ClickAt(0.0f, 0.0f);
    EXPECT_TRUE(mute->IsMuted());
    EXPECT_EQ(MasterVolume(), 0.0f);
    EXPECT_EQ(Shown(world, *mute), "Mute_Active");
    ClickAt(0.0f, 0.0f);
    EXPECT_FALSE(mute->IsMuted());
    EXPECT_FLOAT_EQ(MasterVolume(), 1.1f);
    EXPECT_EQ(Shown(world, *mute), "Mute_Static");

    // Turned down to nothing by hand, then muted and unmuted: the volume chosen before muting
    // comes back, not the silence.
    for (int i = 0; i < 11; ++i) ClickAt(0.0f, 2.0f);
    // Eleven steps of 0.1 down from 1.1 reach 0.
    ASSERT_EQ(MasterVolume(), 0.0f);
    ClickAt(0.0f, 0.0f);
    EXPECT_TRUE(mute->IsMuted());
    ClickAt(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(MasterVolume(), 1.1f);

    // The volume buttons leave the mute button's flag alone.
    ClickAt(0.0f, 0.0f);
    // The mute, then one volume-up: the volume goes from 0 to 0.1 while IsMuted still reports
    // true.
    ClickAt(0.0f, -2.0f);
    EXPECT_TRUE(mute->IsMuted());
    EXPECT_FLOAT_EQ(MasterVolume(), 0.1f);
}

TEST_F(ButtonKindsGLTest, AMuteButtonSpawnedWhileMutedStartsMuted) {
    // Muted before the archetype spawns, so the new button must take the audio state it finds
    // rather than start unmuted.
    Audio::Mute();
    const Entity entity = world.InstantiateArchetype("MuteButton");
    auto* mute = world.GetComponent<Buttons::MuteSounds>(entity);
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->IsMuted());
    EXPECT_EQ(Shown(world, *mute), "Mute_Active");
    const glm::vec2 at = world.GetComponent<UITransform>(entity)->GetPosition();
    ClickAt(at.x, at.y);
    // The press unmutes back to 1.0, the volume held before Audio::Mute.
    EXPECT_FLOAT_EQ(MasterVolume(), 1.0f);
    EXPECT_FALSE(mute->IsMuted());
}

TEST_F(ButtonKindsGLTest, FullscreenPressTogglesTheWindowAndItsFace) {
    // Starts windowed so the first face is the No one.
    Window::SetFullscreen(false);
    auto* fullscreen = Place<Buttons::Fullscreen>(0.0f);
    EXPECT_EQ(Shown(world, *fullscreen), "No_Static");

    struct Press {
        bool fullscreenAfter;
        const char* faceWhileHeld;
    };
    // Each press flips the window, and the face held down already shows the new state: Yes after
    // going full-screen, No after coming back.
    for (const Press& press : {Press{true, "Yes_Pressed"}, Press{false, "No_Pressed"}}) {
        MouseAt(0.0f, 0.0f);
        Frame();
        HandleMouseButtonEvent(0, true);
        Frame();
        EXPECT_EQ(Window::IsFullscreen(), press.fullscreenAfter);
        EXPECT_EQ(Shown(world, *fullscreen), press.faceWhileHeld);
        HandleMouseButtonEvent(0, false);
        Frame();
    }
    // Leaves the window windowed for the tests that follow.
    Window::SetFullscreen(false);
}

// The full-screen key switches the window behind the button's back: its face follows in the next
// frame, and a press then does what the face says.
TEST_F(ButtonKindsGLTest, FullscreenFaceFollowsASwitchMadeElsewhere) {
    Window::SetFullscreen(false);
    auto* fullscreen = Place<Buttons::Fullscreen>(0.0f);
    // The pointer rests off the button, so the face read after the switch is the Static one.
    MouseAt(4.0f, 4.0f);
    Window::SetFullscreen(true);
    Frame();
    EXPECT_EQ(Shown(world, *fullscreen), "Yes_Static");
    MouseAt(0.0f, 0.0f);
    Frame();
    HandleMouseButtonEvent(0, true);
    Frame();
    EXPECT_FALSE(Window::IsFullscreen());
    // The press acts on the switched state: full-screen turns off and the held face is No.
    EXPECT_EQ(Shown(world, *fullscreen), "No_Pressed");
    HandleMouseButtonEvent(0, false);
    Frame();
    Window::SetFullscreen(false);
}

TEST_F(ButtonKindsGLTest, ReturnToMainMenuTouchesNeitherFlagsNorTimeScale) {
    Place<Buttons::ReturnToMainMenu>(0.0f);
    // Set before the press so the test can see that the press leaves it as it was.
    MenuPages::SetMenuOpen(true);
    ClickAt(0.0f, 0.0f);
    ASSERT_FALSE(loadedWorlds.empty());
    EXPECT_EQ(loadedWorlds.back(), "assets/Worlds/MainMenu.world");
    EXPECT_TRUE(MenuPages::GetFlags().menuOpen);
    EXPECT_EQ(GetTimeScale(), 1.0);
}

}  // namespace
