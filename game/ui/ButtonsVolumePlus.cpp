/*
 * Makes the volume-up button show the "VolumeUp" textures and, on each press, pass a step of +0.1
 * to Audio::ChangeVolume.
 */
#include "game/ui/ButtonsVolumePlus.h"

#include "engine/core/Audio.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

void Buttons::VolumePlus::InitTextures() {
    SetTextures("VolumeUp");
}

void Buttons::VolumePlus::OnPress() {
    Audio::ChangeVolume(0.1f);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::VolumePlus> kind("Buttons::VolumePlus");
    AddComponentConstructors(kind);
}
