/*
 * Loads the "VolumeDown" face. Each press lowers the volume through Audio by 0.1 and leaves any
 * limits to Audio.
 */
#include "game/ui/ButtonsVolumeMinus.h"

#include "engine/core/Audio.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

void Buttons::VolumeMinus::InitTextures() {
    SetTextures("VolumeDown");
}

void Buttons::VolumeMinus::OnPress() {
    Audio::ChangeVolume(-0.1f);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::VolumeMinus> kind("Buttons::VolumeMinus");
    AddComponentConstructors(kind);
}
