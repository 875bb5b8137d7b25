/*
 * Loads the "Options" face. A press marks settings as opened from the pause, so OutOfSettings
 * later reopens the pause menu, then removes this button and swaps the pause menu for the settings
 * page.
 */
#include "game/ui/ButtonsSettings.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/MenuPages.h"

void Buttons::Settings::InitTextures() {
    SetTextures("Options");
}

void Buttons::Settings::OnPress() {
    MenuPages::Flags& flags = MenuPages::GetFlags();
    flags.settingsFromMainMenu = false;
    DestroySelf();
    MenuPages::ClosePauseMenu(*world);
    MenuPages::OpenSettingsMenu(*world);
    flags.settingsOpen = true;
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::Settings> kind("Buttons::Settings");
    AddComponentConstructors(kind);
}
