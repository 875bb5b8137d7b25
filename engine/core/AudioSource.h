#pragma once

#include <string>

#include "engine/core/Behavior.h"

// Plays its event when its entity starts (the behaviour system's start-up, after a world load).
// Played with no suffix and no instance name, a looping event is held under its own path, so
// anything can stop it with Audio::StopSound of that path. An entity made from an archetype at run
// time gets no start and plays nothing.
class AudioSource : public Behavior {
public:
    void Start() override;

    // The event path; empty plays nothing.
    std::string soundName;

    RTTR_ENABLE(Behavior)
};
