/*
 * Loads the "Yes" face. A press first undoes the pause: it marks no menu as open, stops the pause
 * audio snapshot and resets the time scale to 1, and only then changes to the main-menu world.
 */
#include "game/ui/ButtonsConfirmExitYesPause.h"

#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/MenuPages.h"

void Buttons::ConfirmExitYesPause::InitTextures() {
    SetTextures("Yes");
}

void Buttons::ConfirmExitYesPause::OnPress() {
    MenuPages::SetMenuOpen(false);
    Audio::StopPauseSnapshot();
    SetTimeScale(1.0f);
    world->ChangeWorld("assets/Worlds/MainMenu.world");
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::ConfirmExitYesPause> kind("Buttons::ConfirmExitYesPause");
    AddComponentConstructors(kind);
}
