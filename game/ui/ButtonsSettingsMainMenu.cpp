/*
 * Loads the "Options" face. A press marks settings as opened from the main menu, so leaving them
 * opens no pause menu; this button and its page stay.
 */
#include "game/ui/ButtonsSettingsMainMenu.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/MenuPages.h"

void Buttons::SettingsMainMenu::InitTextures() {
    SetTextures("Options");
}

void Buttons::SettingsMainMenu::OnPress() {
    MenuPages::GetFlags().settingsFromMainMenu = true;
    MenuPages::OpenSettingsMenu(*world);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::SettingsMainMenu> kind("Buttons::SettingsMainMenu");
    AddComponentConstructors(kind);
}
