#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Guid.h"
#include "platform/audio/Sound.h"
#include "platform/audio/StudioResult.h"

namespace AudioStudio {

class Bus;
class EventInstance;
class System;

// One event or snapshot of a loaded bank. An event plays one sound through one bus, once or in a
// loop; a snapshot plays no sound and, while an instance of it plays, scales the volumes of the
// buses it names. Descriptions belong to their bank and live until the System is released.
class EventDescription {
public:
    // Makes a new, stopped instance, decoding the sound first if its bank's sample data was not
    // loaded. Fails with ErrMaxInstances once the system holds as many instances as it allows;
    // *instance is then null.
    Result CreateInstance(EventInstance** instance);
    // True for an event that ends by itself: a sound that does not loop. Snapshots and loops are
    // not one-shots.
    Result IsOneshot(bool* oneshot) const;
    Result IsSnapshot(bool* snapshot) const;
    Result GetID(Guid* id) const;
    // Instances alive: created and not yet freed (a released instance is freed by the first
    // System::Update after it has stopped).
    Result GetInstanceCount(int* count) const;

private:
    friend class Bank;
    friend class EventInstance;
    friend class Mixer;
    friend class System;

    EventDescription(System& system, const Guid& id);

    // Takes the decoded sound from the system's cache (decoding it there when no other event
    // holds it yet) unless it is already loaded. False when the file was refused; a refused sound
    // or one kept with a loss is reported to the system (System::TakeSoundReports) once, by the
    // event that decoded it.
    bool LoadSampleData();
    // The samples to mix: none until the sample data is loaded.
    const Sound& DecodedSound() const;

    System& system;
    Guid id;
    bool snapshot = false;
    bool loop = false;
    float volume = 1.0f;
    Bus* bus = nullptr;
    std::string soundPath;
    bool sampleDataLoaded = false;
    std::shared_ptr<const Sound> sound;  // shared with every event that plays the same file
    std::vector<std::pair<Bus*, float>> busFactors;
    int instanceCount = 0;
};

}  // namespace AudioStudio
