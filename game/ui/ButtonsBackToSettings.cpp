/*
 * Loads the "Back" face. A press removes this button, closes the controls page and opens the
 * settings page; the deferred removal lets both page calls run.
 */
#include "game/ui/ButtonsBackToSettings.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/MenuPages.h"

void Buttons::BackToSettings::InitTextures() {
    SetTextures("Back");
}

void Buttons::BackToSettings::OnPress() {
    DestroySelf();
    MenuPages::CloseControlsMenu(*world);
    MenuPages::OpenSettingsMenu(*world);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::BackToSettings> kind("Buttons::BackToSettings");
    AddComponentConstructors(kind);
}
