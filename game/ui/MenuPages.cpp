#include "game/ui/MenuPages.h"

#include <functional>

#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/core/World.h"
#include "engine/graphics/Window.h"
#include "game/ui/Button.h"

namespace MenuPages {

namespace {

constexpr int MaxBackdropNumber = 99;

const std::vector<std::string> PauseMenuPage = {"Backdrop", "PauseMenu", "ResumeButton",
                                                "SettingsButton", "ExitButtonPauseMenu"};
const std::vector<std::string> PauseMenuClose = {"ExitButtonPauseMenu", "SettingsButton",
                                                 "ResumeButton", "PauseMenu"};
const std::vector<std::string> SettingsPage = {
    "Backdrop",         "SettingsMenu",      "CreditsButton", "ControlsButton",
    "VolumeTex",        "VolumeMinus",       "VolumePlus",    "FullscreenTex",
    "FullscreenButton", "ExitOutOfSettings", "MuteButton"};
const std::vector<std::string> ControlsPage = {
    "Backdrop",    "ControlsMenu", "KeyA",     "KeyD",     "KeyW",
    "KeyS",        "KeyO",         "KeyI",     "KeyP",     "LightTex",
    "MovementTex", "AttackTex",    "HeavyTex", "QuickTex", "BackToSettingsButton",
    "KeyShift",    "DashTex"};
// The controls page opens while the settings page's backdrop still exists, so its own backdrop may
// carry the first suffix.
const std::vector<std::string> ControlsClose = {"KeyShift",     "DashTex",  "BackToSettingsButton",
                                                "QuickTex",     "HeavyTex", "AttackTex",
                                                "MovementTex",  "LightTex", "KeyP",
                                                "KeyI",         "KeyO",     "KeyS",
                                                "KeyW",         "KeyD",     "KeyA",
                                                "ControlsMenu", "Backdrop", "Backdrop (1)"};
// Over the main menu the question dims the menu as the other pages do; over the pause page the
// pause page's backdrop is already there.
const std::vector<std::string> MainMenuExitConfirmation = {
    "Backdrop", "TextBox (Main Menu Exit)", "Text (Are You Sure Main Menu)", "Yes (AYS Main Menu)",
    "No (AYS Main Menu)"};
const std::vector<std::string> PauseExitConfirmation = {
    "TextBox (Main Menu Exit)", "Text (Are You Sure Main Menu)", "Yes_Pause", "No_Pause"};

std::vector<std::string> Reversed(std::vector<std::string> names) {
    return {names.rbegin(), names.rend()};
}

void SpawnAll(World& world, const std::vector<std::string>& names) {
    for (const std::string& name : names) SpawnArchetype(world, name);
}

// A page over what is on screen: the buttons beneath it stop reacting until it closes, or a click
// on one of its buttons would also press the button it lies over.
void OpenPageOver(World& world, const std::vector<std::string>& names) {
    SetButtonsInteractable(world, false);
    SpawnAll(world, names);
}

void ClosePageOver(World& world, const std::vector<std::string>& names) {
    DestroyEntitiesByName(world, names);
    SetButtonsInteractable(world, true);
}

void ForEachButton(ComponentList& list, const std::function<void(Button&)>& visit) {
    for (Entity entity : list.GetEntities()) {
        if (auto* button = dynamic_cast<Button*>(list.GetObject(entity))) visit(*button);
    }
    for (ComponentList* derived : list.GetDerivedLists()) ForEachButton(*derived, visit);
}

}  // namespace

Flags& GetFlags() {
    static Flags flags;
    return flags;
}

void SetMenuOpen(bool open) {
    GetFlags().menuOpen = open;
}

void ResetForWorldChange() {
    Flags& flags = GetFlags();
    // A page left open by a world change took its pause with it: the new world starts unpaused.
    if (flags.menuOpen || flags.settingsOpen) SetTimeScale(1.0f);
    Audio::StopPauseSnapshot();
    flags = Flags{};
}

void SpawnArchetype(World& world, const std::string& name) {
    world.InstantiateArchetype(name);
}

void DestroyEntitiesByName(World& world, const std::vector<std::string>& names) {
    for (const std::string& name : names) world.DestroyEntity(world.GetEntityByName(name));
}

void DestroyBackdrops(World& world) {
    for (int number = 1; number <= MaxBackdropNumber; ++number) {
        world.DestroyEntity(world.GetEntityByName("Backdrop (" + std::to_string(number) + ")"));
    }
}

void SetButtonsInteractable(World& world, bool value) {
    ComponentList* buttons = world.GetComponentManager().GetComponentList<Button>();
    if (buttons == nullptr) return;
    ForEachButton(*buttons, [value](Button& button) { button.SetInteractable(value); });
}

void OpenPauseMenu(World& world) {
    SpawnAll(world, PauseMenuPage);
    SetMenuOpen(true);
    Audio::PlayPauseSnapshot();
    SetTimeScale(0.0f);
    Window::SetCursorHidden(false);
}

void ClosePauseMenu(World& world) {
    DestroyEntitiesByName(world, PauseMenuClose);
    SetMenuOpen(false);
}

void LeavePause(World& world) {
    ClosePauseMenu(world);
    world.DestroyEntity(world.GetEntityByName("Backdrop"));
    Audio::StopPauseSnapshot();
    SetTimeScale(1.0f);
    DestroyBackdrops(world);
}

void OpenSettingsMenu(World& world) {
    OpenPageOver(world, SettingsPage);
    SetMenuOpen(true);
    Window::SetCursorHidden(false);
}

void CloseSettingsMenu(World& world) {
    SetMenuOpen(false);
    ClosePageOver(world, Reversed(SettingsPage));
}

// Closing the settings page has just enabled every button again, the main menu's among them.
void OpenControlsMenu(World& world) {
    OpenPageOver(world, ControlsPage);
}

void CloseControlsMenu(World& world) {
    ClosePageOver(world, ControlsClose);
}

void OpenMainMenuExitConfirmation(World& world) {
    OpenPageOver(world, MainMenuExitConfirmation);
    SetMenuOpen(true);
}

void CloseMainMenuExitConfirmation(World& world) {
    ClosePageOver(world, Reversed(MainMenuExitConfirmation));
    SetMenuOpen(false);
}

void OpenPauseExitConfirmation(World& world) {
    OpenPageOver(world, PauseExitConfirmation);
    GetFlags().pauseExitConfirmationOpen = true;
}

void ClosePauseExitConfirmation(World& world) {
    ClosePageOver(world, Reversed(PauseExitConfirmation));
    GetFlags().pauseExitConfirmationOpen = false;
}

void BackFromPauseExitConfirmation(World& world) {
    ClosePauseExitConfirmation(world);
    OpenPauseMenu(world);
    // The pause menu's own backdrop stayed under the question, so the new one is the first
    // duplicate.
    world.DestroyEntity(world.GetEntityByName("Backdrop (1)"));
}

}  // namespace MenuPages
