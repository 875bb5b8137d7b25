#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/audio/StudioResult.h"

namespace AudioStudio {

class EventDescription;
class EventInstance;

enum class PlaybackState { Playing, Stopped };

// Callback types, combined into the mask given to EventInstance::SetCallback.
enum EventCallbackType : std::uint32_t {
    kEventCallbackStopped = 0x1,  // the instance stopped: by Stop, or a one-shot reached its end
};

// Called on the thread that runs System::Update, never on the mixer's thread, so it may call back
// into the studio. parameters is reserved and null.
using EventCallback = Result (*)(std::uint32_t type, EventInstance* instance, void* parameters);

// One playing (or stopped) copy of an event. Made by EventDescription::CreateInstance and owned by
// the System. After Release the pointer stays valid until the first System::Update that finds the
// instance stopped, which frees it; a released instance must not be used by its caller after that.
class EventInstance {
public:
    // Plays from the beginning (a playing instance restarts).
    Result Start();
    // Stops at once.
    Result Stop();
    // Marks the instance to be freed once it has stopped; a one-shot may be released right after
    // Start and is freed when it ends.
    Result Release();
    Result SetCallback(EventCallback callback, std::uint32_t mask);
    Result GetPlaybackState(PlaybackState* state) const;
    // Milliseconds of sound played since Start; a paused bus holds it still.
    Result GetTimelinePosition(int* milliseconds) const;
    Result GetDescription(EventDescription** description) const;

private:
    friend class Mixer;
    friend class System;

    EventInstance(EventDescription& description, std::mutex& mutex);

    // With the system's lock held: a playing instance stops and owes its stop callback.
    void StopLocked();

    EventDescription& description;
    std::mutex& mutex;
    PlaybackState state = PlaybackState::Stopped;
    std::size_t position = 0;
    std::size_t framesPlayed = 0;
    bool released = false;
    bool stopPending = false;
    EventCallback callback = nullptr;
    std::uint32_t callbackMask = 0;
};

}  // namespace AudioStudio
