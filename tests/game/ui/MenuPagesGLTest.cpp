#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/UITransform.h"
#include "game/ui/Button.h"
#include "game/ui/ButtonsSettingsMainMenu.h"
#include "game/ui/MenuPages.h"
#include "game/ui/PauseMenuSystem.h"
#include "game/ui/Transition.h"
#include "game/ui/TransitionBehavior.h"

namespace {

// A level's pause: the pause system in the world, the shipped menu archetypes. Button positions
// are those of the archetypes (scripts/make-menu-archetypes.py).
class MenuPagesGLTest : public FlowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FlowFixture::SetUp());
        world.GetSystemManager().AddSystem("PauseMenuSystem");
    }

    void ClickButton(const std::string& name) {
        const Entity entity = world.GetEntityByName(name);
        ASSERT_TRUE(entity.IsValid()) << name;
        const glm::vec2 at = world.GetComponent<UITransform>(entity)->GetPosition();
        ClickAt(at.x, at.y);
    }

    int Backdrops() const {
        int count = Exists("Backdrop") ? 1 : 0;
        for (int n = 1; n <= 99; ++n) count += Exists("Backdrop (" + std::to_string(n) + ")");
        return count;
    }

    const MenuPages::Flags& Flags() const { return MenuPages::GetFlags(); }

    void ClickButtons(const std::vector<std::string>& names) {
        for (const std::string& name : names) ClickButton(name);
    }

    // Whether a button of the entity reacts to the mouse.
    bool Interactable(const std::string& name) {
        const auto buttons =
            world.GetComponentManager().GetDerivedComponents<Button>(world.GetEntityByName(name));
        return !buttons.empty() && buttons.front()->IsInteractable();
    }
};

const std::vector<std::string> MainMenuButtons = {"Play Button", "Settings Button", "Exit Button"};

// The shipped main menu, its pages opened and closed with the mouse.
class MainMenuPagesGLTest : public MenuPagesGLTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuPagesGLTest::SetUp());
        realLoads = true;
        ASSERT_TRUE(world.LoadWorld("assets/Worlds/MainMenu.world"));
        world.GetSystemManager().InitAll();
        loadedWorlds.clear();
        Frame();
    }

    // Long enough for Play's fade-out to have changed the world.
    void WaitOutAFadeOut() { Frames(180); }
};

TEST_F(MenuPagesGLTest, ThePauseKeyOpensAndClosesThePauseMenuAsTheTimeScale) {
    PressPauseKey();
    EXPECT_TRUE(Exists("PauseMenu") && Exists("ResumeButton") && Exists("Backdrop"));
    EXPECT_TRUE(Flags().menuOpen);
    EXPECT_EQ(GetTimeScale(), 0.0);
    EXPECT_EQ(LiveInstances("snapshot:/Pause_State"), 1);

    PressPauseKey();
    EXPECT_FALSE(Exists("PauseMenu") || Exists("ResumeButton") || Exists("Backdrop"));
    EXPECT_FALSE(Flags().menuOpen);
    EXPECT_EQ(GetTimeScale(), 1.0);
    EXPECT_EQ(LiveInstances("snapshot:/Pause_State"), 0);
}

TEST_F(MenuPagesGLTest, PagesFromThePauseLeaveBackdropsThatResumeRemovesEveryOneOf) {
    PressPauseKey();
    ClickButton("SettingsButton");
    EXPECT_TRUE(Exists("SettingsMenu") && Exists("MuteButton"));
    EXPECT_FALSE(Exists("PauseMenu"));
    EXPECT_TRUE(Flags().settingsOpen);
    EXPECT_EQ(GetTimeScale(), 0.0);

    // The pause key does nothing while the settings page is up.
    PressPauseKey();
    EXPECT_TRUE(Exists("SettingsMenu"));

    ClickButton("ControlsButton");
    EXPECT_TRUE(Exists("ControlsMenu") && Exists("KeyShift"));
    EXPECT_FALSE(Exists("SettingsMenu"));
    ClickButton("BackToSettingsButton");
    EXPECT_TRUE(Exists("SettingsMenu"));
    ClickButton("ExitOutOfSettings");
    EXPECT_TRUE(Exists("PauseMenu"));
    EXPECT_FALSE(Flags().settingsOpen);
    EXPECT_GE(Backdrops(), 2);

    ClickButton("ResumeButton");
    EXPECT_EQ(Backdrops(), 0);
    EXPECT_FALSE(Exists("PauseMenu"));
    EXPECT_EQ(GetTimeScale(), 1.0);
    EXPECT_EQ(LiveInstances("snapshot:/Pause_State"), 0);
}

TEST_F(MenuPagesGLTest, SettingsOverTheMainMenuHoldItsButtonsUntilLeft) {
    const Entity play = world.CreateEntity();
    world.AddComponent<Renderer>(play)->material.SetShader("unlit");
    world.AddComponent<UITransform>(play)->SetPosition({0.0f, 4.0f});
    auto* settings = world.AddComponent<Buttons::SettingsMainMenu>(play);
    settings->bounds = {3.0f, 1.0f};

    ClickAt(0.0f, 4.0f);
    EXPECT_TRUE(Exists("SettingsMenu"));
    EXPECT_TRUE(Flags().settingsFromMainMenu);
    EXPECT_FALSE(settings->IsInteractable());
    EXPECT_EQ(GetTimeScale(), 1.0);

    ClickButton("ExitOutOfSettings");
    EXPECT_FALSE(Exists("SettingsMenu") || Exists("PauseMenu"));
    EXPECT_TRUE(settings->IsInteractable());
    EXPECT_FALSE(Flags().menuOpen);
}

TEST_F(MenuPagesGLTest, LeavingTheLevelFromThePauseStartsTheMainMenuUnpaused) {
    PressPauseKey();
    ClickButton("ExitButtonPauseMenu");
    EXPECT_TRUE(Exists("Yes_Pause") && Exists("Text (Are You Sure Main Menu)"));
    EXPECT_FALSE(Flags().menuOpen);

    ClickButton("No_Pause");
    EXPECT_TRUE(Exists("PauseMenu"));
    EXPECT_FALSE(Exists("Yes_Pause"));

    ClickButton("ExitButtonPauseMenu");
    ClickButton("Yes_Pause");
    ASSERT_FALSE(loadedWorlds.empty());
    EXPECT_EQ(loadedWorlds.back(), "assets/Worlds/MainMenu.world");
    EXPECT_FALSE(Flags().menuOpen);
    EXPECT_EQ(GetTimeScale(), 1.0);
    EXPECT_EQ(LiveInstances("snapshot:/Pause_State"), 0);
}

TEST_F(MenuPagesGLTest, AWorldChangeLeavesNoMenuStateThatBlocksThePauseKey) {
    PressPauseKey();
    ClickButton("SettingsButton");
    ASSERT_TRUE(Flags().settingsOpen);

    // The world is replaced under the open page (the debug world keys, a level change).
    world.GetSystemManager().ExitAll();
    EXPECT_FALSE(Flags().settingsOpen || Flags().menuOpen || Flags().settingsFromMainMenu);
    EXPECT_EQ(GetTimeScale(), 1.0);
    EXPECT_EQ(LiveInstances("snapshot:/Pause_State"), 0);

    PressPauseKey();
    EXPECT_EQ(GetTimeScale(), 0.0);
    EXPECT_TRUE(Flags().menuOpen);
}

// Paused under a fade, the fade would stand still over the menu and leave the screen black. The
// fade-in after a load holds the world still anyway: the pause key ends it and pauses at once. The
// other covers make the key wait until the world shows again, and a press under the death's
// closing circle, which ends in the game-over world, never pauses.
TEST_F(MenuPagesGLTest, ThePauseKeyEndsTheFadeInAndWaitsWhileOtherCoversHideTheWorld) {
    constexpr float Tenth = 0.1f;
    const auto paused = [this] { return Exists("PauseMenu") && GetTimeScale() == 0.0; };
    // Frames until the pause menu shows; false when it did not within the time.
    const auto pausedWithin = [&](float seconds) {
        for (float waited = 0.0f; waited < seconds && !paused(); waited += Tenth) Frame(Tenth);
        return paused();
    };
    TransitionBehavior* transition = world.AddComponent<TransitionBehavior>(camera);

    // The fade-in after a load: a second of black, then the darkness lifts over 2.7 s.
    Transition::StartFadeIn(world);
    Frames(5, Tenth);
    HandleKeyEvent(PauseKey, KeyPress, true);
    Frame(Tenth);
    EXPECT_TRUE(paused()) << "the press in the dark waited";
    EXPECT_FALSE(Exists("CrossFade"));
    EXPECT_FALSE(IsGameTimeHeld());
    HandleKeyEvent(PauseKey, KeyRelease, false);
    Frame(Tenth);
    PressPauseKey();
    EXPECT_FALSE(paused());

    // A door: the wipe to black, then back.
    transition->StartTransition(0.5f, 0.0f, 1.0f);
    PressPauseKey();
    EXPECT_FALSE(pausedWithin(1.0f)) << "paused on the black screen";
    transition->StartTransition(0.75f, 1.0f, 0.0f);
    EXPECT_TRUE(pausedWithin(1.0f));
    PressPauseKey();
    EXPECT_FALSE(paused());

    transition->StartDeathTransition(1.5f, 1.0f, -1.0f);
    PressPauseKey();
    EXPECT_FALSE(pausedWithin(3.0f));
}

TEST_F(MenuPagesGLTest, MainMenuExitQuestionOpensAndCloses) {
    MenuPages::OpenMainMenuExitConfirmation(world);
    Frame();
    EXPECT_TRUE(Exists("Yes (AYS Main Menu)") && Exists("TextBox (Main Menu Exit)"));
    // The menu under the question is dimmed, as under every other page.
    EXPECT_EQ(Backdrops(), 1);
    EXPECT_TRUE(Flags().menuOpen);
    ClickButton("No (AYS Main Menu)");
    EXPECT_FALSE(Exists("Yes (AYS Main Menu)") || Exists("TextBox (Main Menu Exit)"));
    EXPECT_EQ(Backdrops(), 0);
    EXPECT_FALSE(Flags().menuOpen);
}

TEST_F(MenuPagesGLTest, DisablingReachesTheButtonsOfEveryKind) {
    PressPauseKey();
    MenuPages::SetButtonsInteractable(world, false);
    int buttons = 0;
    for (const char* name : {"ResumeButton", "SettingsButton", "ExitButtonPauseMenu"}) {
        for (Button* button : world.GetComponentManager().GetDerivedComponents<Button>(
                 world.GetEntityByName(name))) {
            EXPECT_FALSE(button->IsInteractable()) << name;
            ++buttons;
        }
    }
    EXPECT_EQ(buttons, 3);
}

TEST_F(MenuPagesGLTest, OutsideTheEditorsPlayModeASettingsPageNoLongerHoldsThePauseKey) {
    bool playing = true;
    PauseMenuSystem::EditorPlayModeQuery() = [&playing] { return playing; };
    PressPauseKey();
    ClickButton("SettingsButton");
    PressPauseKey();
    EXPECT_TRUE(Flags().settingsOpen);
    playing = false;
    PressPauseKey();
    EXPECT_FALSE(Flags().settingsOpen);
    PauseMenuSystem::EditorPlayModeQuery() = nullptr;
}

// A page over the main menu holds the main menu's buttons: a click where one of them lies under the
// page presses nothing of the main menu (Play would start the first level).
TEST_F(MainMenuPagesGLTest, EveryPageHoldsTheMainMenusButtonsWhileItIsUp) {
    const struct {
        const char* page;
        std::vector<std::string> clicks;
        const char* shownBy;
    } pages[] = {
        {"settings", {"Settings Button"}, "SettingsMenu"},
        {"controls", {"Settings Button", "ControlsButton"}, "ControlsMenu"},
        {"exit question", {"Exit Button"}, "TextBox (Main Menu Exit)"},
        {"credits", {"Settings Button", "CreditsButton"}, "Credits1"},
    };
    for (const auto& entry : pages) {
        SCOPED_TRACE(entry.page);
        ASSERT_TRUE(world.LoadWorld("assets/Worlds/MainMenu.world"));
        world.GetSystemManager().InitAll();
        loadedWorlds.clear();
        Frame();
        ClickButtons(entry.clicks);
        ASSERT_TRUE(Exists(entry.shownBy));
        for (const std::string& name : MainMenuButtons) {
            EXPECT_FALSE(Interactable(name)) << name;
            const glm::vec2 at =
                world.GetComponent<UITransform>(world.GetEntityByName(name))->GetPosition();
            ClickAt(at.x, at.y);
        }
        WaitOutAFadeOut();
        EXPECT_TRUE(loadedWorlds.empty()) << "a main-menu button under the page was pressed";
        EXPECT_TRUE(Exists(entry.shownBy)) << "the page closed";
        world.GetSystemManager().ExitAll();
    }
}

// "No" lies over Play: answering the exit question leaves the main menu as it was.
TEST_F(MainMenuPagesGLTest, NoOnTheExitQuestionLeavesTheMainMenuShowing) {
    ClickButton("Exit Button");
    ClickButton("No (AYS Main Menu)");
    EXPECT_FALSE(Exists("TextBox (Main Menu Exit)") || Exists("No (AYS Main Menu)"));
    WaitOutAFadeOut();
    EXPECT_TRUE(loadedWorlds.empty()) << "No also pressed Play";
    for (const std::string& name : MainMenuButtons) EXPECT_TRUE(Interactable(name)) << name;
    EXPECT_FALSE(Flags().menuOpen);
}

// Leaving the credits or the controls page goes back to the settings page, which still holds the
// main menu; leaving that frees it.
TEST_F(MainMenuPagesGLTest, TheMainMenuReactsAgainOnlyOnceTheLastPageCloses) {
    ClickButtons({"Settings Button", "ControlsButton", "BackToSettingsButton"});
    ASSERT_TRUE(Exists("SettingsMenu"));
    EXPECT_FALSE(Interactable("Play Button"));

    ClickButton("CreditsButton");
    HandleKeyEvent(32, KeyPress, true);
    Frames(2);
    HandleKeyEvent(32, KeyRelease, false);
    Frame();
    ASSERT_TRUE(Exists("SettingsMenu"));
    EXPECT_FALSE(Exists("Credits1"));
    EXPECT_FALSE(Interactable("Play Button"));

    ClickButton("ExitOutOfSettings");
    for (const std::string& name : MainMenuButtons) EXPECT_TRUE(Interactable(name)) << name;
}

// The pause key on the pause menu's exit question answers it as "No" does: back to the pause
// menu, never live play under a question left on screen.
TEST_F(MenuPagesGLTest, ThePauseKeyOnTheExitQuestionGoesBackToThePauseMenu) {
    PressPauseKey();
    ClickButton("ExitButtonPauseMenu");
    ASSERT_TRUE(Exists("Yes_Pause"));

    PressPauseKey();
    EXPECT_FALSE(Exists("Yes_Pause") || Exists("No_Pause") || Exists("TextBox (Main Menu Exit)"));
    EXPECT_TRUE(Exists("PauseMenu") && Exists("ResumeButton"));
    EXPECT_TRUE(Flags().menuOpen);
    EXPECT_EQ(GetTimeScale(), 0.0);
    EXPECT_EQ(Backdrops(), 1);

    PressPauseKey();
    EXPECT_FALSE(Exists("PauseMenu"));
    EXPECT_EQ(Backdrops(), 0);
    EXPECT_EQ(GetTimeScale(), 1.0);
}

}  // namespace
