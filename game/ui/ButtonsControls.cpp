/*
 * Loads the "Controls" face. A press removes this button, closes the settings page and opens the
 * controls page, whose Back button reverses the swap.
 */
#include "game/ui/ButtonsControls.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/MenuPages.h"

void Buttons::Controls::InitTextures() {
    SetTextures("Controls");
}

void Buttons::Controls::OnPress() {
    DestroySelf();
    MenuPages::CloseSettingsMenu(*world);
    MenuPages::OpenControlsMenu(*world);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::Controls> kind("Buttons::Controls");
    AddComponentConstructors(kind);
}
