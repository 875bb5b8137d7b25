#pragma once

#include <string>
#include <vector>

class World;

// The menu pages (pause, settings, controls, the two exit confirmations) are groups of interface
// entities spawned from archetypes by name and destroyed by entity name. Destruction waits for the
// end of the world update, so a page opened while one of the same names is closing gets suffixed
// names ("Backdrop (1)"). Main thread only, inside the world update.
namespace MenuPages {

// What is open. Program-wide; a world change clears none of them by itself (see
// ResetForWorldChange).
struct Flags {
    // Set while a page that the pause key should close is up.
    bool menuOpen = false;
    // The settings page was opened over the main menu, so leaving it reopens nothing.
    bool settingsFromMainMenu = false;
    // The settings page (or a page reached from it) is up over the pause menu: the pause key
    // does nothing.
    bool settingsOpen = false;
    // The pause menu's exit question is up: the pause key answers it as its "No" does.
    bool pauseExitConfirmationOpen = false;
};
Flags& GetFlags();
void SetMenuOpen(bool open);
// Clears the flags that would otherwise carry a dead page's state into the next world and block
// the pause key there, and ends the pause those pages held (snapshot and time scale).
void ResetForWorldChange();

void SpawnArchetype(World& world, const std::string& name);
// Destroys the entity of each name, in order; a missing name is logged and skipped.
void DestroyEntitiesByName(World& world, const std::vector<std::string>& names);
// Destroys "Backdrop (1)" to "Backdrop (99)", the backdrops the pages leave behind.
void DestroyBackdrops(World& world);
// Enables or disables every button of every kind in the world. Every page but the pause menu
// disables the buttons beneath it while it is up and enables all of them when it closes.
void SetButtonsInteractable(World& world, bool value);

void OpenPauseMenu(World& world);
void ClosePauseMenu(World& world);
// Leaves the pause: the pause menu, every backdrop, the snapshot and the time scale.
void LeavePause(World& world);
void OpenSettingsMenu(World& world);
void CloseSettingsMenu(World& world);
void OpenControlsMenu(World& world);
void CloseControlsMenu(World& world);
void OpenMainMenuExitConfirmation(World& world);
void CloseMainMenuExitConfirmation(World& world);
void OpenPauseExitConfirmation(World& world);
void ClosePauseExitConfirmation(World& world);
// Closes the pause menu's exit question and goes back to the pause menu.
void BackFromPauseExitConfirmation(World& world);

}  // namespace MenuPages
