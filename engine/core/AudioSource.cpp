#include "engine/core/AudioSource.h"

#include "engine/core/Audio.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

void AudioSource::Start() {
    Audio::PlaySound(soundName, false, "");
}

RTTR_REGISTRATION {
    rttr::registration::class_<AudioSource> source("AudioSource");
    AddComponentConstructors(source);
    source.property("SoundName", &AudioSource::soundName);
    // Every world load stops the held sounds (the world spares the worlds that keep them).
    GetWorldHooks().clearAudio = &Audio::ClearAll;
}
