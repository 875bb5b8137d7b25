/*
 * Carries out an instance's controls as small edits of its playback fields under the system's
 * mutex. The mixer advances position and framesPlayed and may stop the instance, while the flags
 * released and stopPending are left for the system's update to act on.
 */
#include "platform/audio/EventInstance.h"

#include "platform/audio/Sound.h"

namespace AudioStudio {

EventInstance::EventInstance(EventDescription& owner, std::mutex& systemMutex)
    : description(owner), mutex(systemMutex) {}

Result EventInstance::Start() {
    std::lock_guard<std::mutex> lock(mutex);
    state = PlaybackState::Playing;
    // Both counters restart, so a restarted instance plays from its first frame and its timeline
    // reads 0.
    position = 0;
    framesPlayed = 0;
    return Result::Ok;
}

Result EventInstance::Stop() {
    std::lock_guard<std::mutex> lock(mutex);
    StopLocked();
    return Result::Ok;
}

void EventInstance::StopLocked() {
    // Only a playing instance changes, so stopping twice owes one callback, not two.
    if (state != PlaybackState::Playing) return;
    state = PlaybackState::Stopped;
    stopPending = true;
}

Result EventInstance::Release() {
    std::lock_guard<std::mutex> lock(mutex);
    released = true;
    return Result::Ok;
}

Result EventInstance::SetCallback(EventCallback newCallback, std::uint32_t mask) {
    std::lock_guard<std::mutex> lock(mutex);
    callback = newCallback;
    callbackMask = mask;
    return Result::Ok;
}

Result EventInstance::GetPlaybackState(PlaybackState* result) const {
    if (result == nullptr) return Result::ErrInvalidParam;
    std::lock_guard<std::mutex> lock(mutex);
    *result = state;
    return Result::Ok;
}

Result EventInstance::GetTimelinePosition(int* milliseconds) const {
    if (milliseconds == nullptr) return Result::ErrInvalidParam;
    std::lock_guard<std::mutex> lock(mutex);
    *milliseconds = static_cast<int>(framesPlayed * 1000 / kMixRate);
    return Result::Ok;
}

Result EventInstance::GetDescription(EventDescription** result) const {
    if (result == nullptr) return Result::ErrInvalidParam;
    *result = &description;
    return Result::Ok;
}

}  // namespace AudioStudio
