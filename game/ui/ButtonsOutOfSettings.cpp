/*
 * Leaves the settings page: removes this button, closes the page and clears the open flag. The
 * pause menu reopens only when settings were not opened from the main menu.
 */
#include "game/ui/ButtonsOutOfSettings.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/MenuPages.h"

void Buttons::OutOfSettings::OnPress() {
    MenuPages::Flags& flags = MenuPages::GetFlags();
    DestroySelf();
    MenuPages::CloseSettingsMenu(*world);
    flags.settingsOpen = false;
    if (!flags.settingsFromMainMenu) MenuPages::OpenPauseMenu(*world);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::OutOfSettings> kind("Buttons::OutOfSettings");
    AddComponentConstructors(kind);
}
