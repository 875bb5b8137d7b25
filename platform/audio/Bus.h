#pragma once

#include <mutex>
#include <string>

#include "platform/audio/StudioResult.h"

namespace AudioStudio {

class System;

// A mixing bus: every event plays through one, and "bus:/" (the master) carries them all. A bus's
// gain is its volume times the factors of the snapshots playing, times its parent's gain; pausing
// a bus holds every event under it where it is, and resuming continues from there.
// Buses belong to the System and live until it is released.
class Bus {
public:
    // A linear factor: 1 leaves the level alone, above 1 amplifies. Negative volumes are refused.
    Result SetVolume(float volume);
    Result GetVolume(float* volume) const;
    Result SetPaused(bool paused);
    Result GetPaused(bool* paused) const;

private:
    friend class System;
    friend class Mixer;

    Bus(std::string path, Bus* parent, std::mutex& mutex);

    // Both read with the system's lock held.
    float Gain() const;
    bool Silenced() const;

    std::string path;
    Bus* parent;
    std::mutex& mutex;
    float volume = 1.0f;
    bool paused = false;
    float snapshotFactor = 1.0f;
};

}  // namespace AudioStudio
