/*
 * Tracks mute with its own flag and face. Feedback is off, so Button::Update never swaps the face:
 * it is active while muted and static otherwise. Init reads the sound again after the base Init
 * has shown the static face.
 */
#include "game/ui/ButtonsMuteSounds.h"

#include "engine/core/Audio.h"
#include "engine/core/Registration.h"

Buttons::MuteSounds::MuteSounds() : muted(!Audio::IsSoundOn()) {
    SetFeedback(false);
}

void Buttons::MuteSounds::Init() {
    Button::Init();
    muted = !Audio::IsSoundOn();
    ShowTexture(muted ? ButtonState::Active : ButtonState::Static);
}

void Buttons::MuteSounds::InitTextures() {
    SetTextures("Mute");
}

void Buttons::MuteSounds::OnPress() {
    // Unmuting shows the static face in silence; muting shows the active face with the cursor
    // sound.
    if (muted) {
        Audio::Unmute();
        SetVisualState(ButtonState::Static);
    } else {
        // Muting a silent master would store 0 as the volume to come back to.
        if (Audio::IsSoundOn()) Audio::Mute();
        SetVisualState(ButtonState::Active);
    }
    muted = !muted;
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::MuteSounds> kind("Buttons::MuteSounds");
    AddComponentConstructors(kind);
}
