#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/UITransform.h"
#include "game/ui/Button.h"
#include "game/ui/ButtonsVolumePlus.h"

namespace {

constexpr float Step = 0.1f;

// A volume-up button at the origin, 2 by 1: every press raises the master volume by one step, so
// the volume counts the presses.
class ButtonGLTest : public FlowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FlowFixture::SetUp());
        entity = world.CreateEntity();
        world.AddComponent<Renderer>(entity)->material.SetShader("unlit");
        button = world.AddComponent<Buttons::VolumePlus>(entity);
        button->bounds = {2.0f, 1.0f};
        startVolume = MasterVolume();
    }

    int Presses() const { return static_cast<int>((MasterVolume() - startVolume) / Step + 0.5f); }
    std::string Shown() const {
        return world.GetComponent<Renderer>(entity)->material.GetTexture(0).GetName();
    }

    Entity entity;
    Buttons::VolumePlus* button = nullptr;
    float startVolume = 0.0f;
};

TEST_F(ButtonGLTest, HoverPressAndReleaseShowTheirFacesAndPressOncePerClick) {
    EXPECT_EQ(Shown(), "VolumeUp_Static");
    MouseAt(3.0f, 0.0f);
    Frame();
    EXPECT_EQ(button->GetState(), ButtonState::Static);

    MouseAt(0.5f, 0.2f);
    Frame();
    EXPECT_EQ(button->GetState(), ButtonState::Active);
    EXPECT_EQ(Shown(), "VolumeUp_Active");

    HandleMouseButtonEvent(0, true);
    Frame();
    EXPECT_EQ(button->GetState(), ButtonState::Pressed);
    EXPECT_EQ(Shown(), "VolumeUp_Pressed");
    EXPECT_EQ(Presses(), 1);

    // Holding the button down presses nothing more; the button is hovered again.
    Frames(3);
    EXPECT_EQ(button->GetState(), ButtonState::Active);
    EXPECT_EQ(Presses(), 1);

    // Released inside: still hovered, no press.
    HandleMouseButtonEvent(0, false);
    Frame();
    EXPECT_EQ(button->GetState(), ButtonState::Active);
    EXPECT_EQ(Presses(), 1);

    // A new click needs the button to go down again.
    HandleMouseButtonEvent(0, true);
    Frame();
    EXPECT_EQ(Presses(), 2);
    HandleMouseButtonEvent(0, false);
}

// The designer may remove the button's UITransform while the game runs and add it back later:
// without it the button answers nothing where it stood, and once back it answers where the new
// one puts it.
TEST_F(ButtonGLTest, ARemovedUITransformStopsTheButtonAndOneAddedBackPlacesIt) {
    MouseAt(0.5f, 0.2f);
    Frame();
    ASSERT_EQ(button->GetState(), ButtonState::Active);

    world.RemoveComponent<UITransform>(entity);
    Frame();
    ClickAt(0.5f, 0.2f);
    EXPECT_EQ(Presses(), 0);

    world.AddComponent<UITransform>(entity)->SetPosition({3.0f, 0.0f});
    ClickAt(0.5f, 0.2f);
    EXPECT_EQ(button->GetState(), ButtonState::Static);
    EXPECT_EQ(Presses(), 0);
    ClickAt(3.2f, 0.1f);
    EXPECT_EQ(Presses(), 1);
}

TEST_F(ButtonGLTest, PressedThenMovedAwayTurnsStaticAndAReleaseOutsidePressesNothing) {
    ClickAt(0.0f, 0.0f);
    EXPECT_EQ(Presses(), 1);
    HandleMouseButtonEvent(0, true);
    Frame();
    MouseAt(5.0f, 4.0f);
    Frame();
    EXPECT_EQ(button->GetState(), ButtonState::Static);
    EXPECT_EQ(Shown(), "VolumeUp_Static");
    HandleMouseButtonEvent(0, false);
    Frame();
    EXPECT_EQ(Presses(), 2);
}

TEST_F(ButtonGLTest, AClickThatStartedOutsideDoesNotPressOnArrival) {
    MouseAt(5.0f, 4.0f);
    HandleMouseButtonEvent(0, true);
    Frame();
    MouseAt(0.0f, 0.0f);
    Frames(2);
    EXPECT_EQ(button->GetState(), ButtonState::Active);
    EXPECT_EQ(Presses(), 0);
}

// A slow frame can bring the pointer's move and the click together: the click presses the button
// it was made on at once, but not a button that was made in that frame.
TEST_F(ButtonGLTest, AClickThatCameWithItsMovePressesTheButtonItWasMadeOn) {
    MouseAt(5.0f, 4.0f);
    Frame();
    MouseAt(0.5f, 0.2f);
    HandleMouseButtonEvent(0, true);
    HandleMouseButtonEvent(0, false);
    Frame();
    EXPECT_EQ(button->GetState(), ButtonState::Pressed);
    EXPECT_EQ(Presses(), 1);

    MouseAt(5.0f, 4.0f);
    Frame();
    HandleMouseButtonEvent(0, true);
    HandleMouseButtonEvent(0, false);
    const Entity late = world.CreateEntity();
    world.AddComponent<Buttons::VolumePlus>(late)->bounds = {20.0f, 20.0f};
    Frame();
    EXPECT_EQ(world.GetComponent<Buttons::VolumePlus>(late)->GetState(), ButtonState::Active);
    EXPECT_EQ(Presses(), 1);
}

TEST_F(ButtonGLTest, ADisabledButtonNeverHoversButKeepsTheClickOfItsLastHoveredFrame) {
    MouseAt(0.0f, 0.0f);
    Frame();
    button->SetInteractable(false);
    HandleMouseButtonEvent(0, true);
    Frame();
    EXPECT_EQ(Presses(), 1);
    HandleMouseButtonEvent(0, false);
    Frames(2);
    EXPECT_EQ(button->GetState(), ButtonState::Static);
    ClickAt(0.0f, 0.0f);
    EXPECT_EQ(Presses(), 1);
}

TEST_F(ButtonGLTest, WithoutFeedbackTheFaceStaysButThePressStillActs) {
    button->SetFeedback(false);
    ClickAt(0.0f, 0.0f);
    EXPECT_EQ(Shown(), "VolumeUp_Static");
    EXPECT_EQ(Presses(), 1);
}

TEST_F(ButtonGLTest, WithoutAMainCameraNoButtonHovers) {
    GetMainCamera().Choose(nullptr);
    ClickAt(0.0f, 0.0f);
    EXPECT_EQ(button->GetState(), ButtonState::Static);
    EXPECT_EQ(Presses(), 0);
}

TEST_F(ButtonGLTest, EveryButtonOfAFaceSharesTheTexturesLoadedOnce) {
    const std::size_t loaded = TextureManager::GetWorldTextures().size();
    const unsigned firstId = button->staticTexture.GetID();
    for (int i = 0; i < 5; ++i) {
        const Entity other = world.CreateEntity();
        world.AddComponent<Renderer>(other)->material.SetShader("unlit");
        Buttons::VolumePlus* copy = world.AddComponent<Buttons::VolumePlus>(other);
        copy->Init();
        EXPECT_EQ(copy->staticTexture.GetID(), firstId);
    }
    EXPECT_EQ(TextureManager::GetWorldTextures().size(), loaded);
    EXPECT_NE(firstId, 0u);
}

}  // namespace
