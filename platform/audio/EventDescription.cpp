/*
 * Answers queries about one bank event or snapshot and loads its decoded sound on demand. Fields
 * that the system or mixer also touch are guarded by the system's mutex. CreateInstance hands off
 * to the system, and the sound that LoadSampleData fills is what DecodedSound later gives the
 * mixer.
 */
#include "platform/audio/EventDescription.h"

#include <mutex>

#include "platform/audio/System.h"

namespace AudioStudio {

EventDescription::EventDescription(System& owner, const Guid& guid) : system(owner), id(guid) {}

Result EventDescription::CreateInstance(EventInstance** instance) {
    return system.CreateInstance(*this, instance);
}

Result EventDescription::IsOneshot(bool* oneshot) const {
    if (oneshot == nullptr) return Result::ErrInvalidParam;
    *oneshot = !snapshot && !loop;
    return Result::Ok;
}

Result EventDescription::IsSnapshot(bool* result) const {
    if (result == nullptr) return Result::ErrInvalidParam;
    *result = snapshot;
    return Result::Ok;
}

Result EventDescription::GetID(Guid* result) const {
    if (result == nullptr) return Result::ErrInvalidParam;
    *result = id;
    return Result::Ok;
}

Result EventDescription::GetInstanceCount(int* count) const {
    if (count == nullptr) return Result::ErrInvalidParam;
    // Locked because the system changes the count as instances are made and freed.
    std::lock_guard<std::mutex> lock(system.mutex);
    *count = instanceCount;
    return Result::Ok;
}

bool EventDescription::LoadSampleData() {
    {
        std::lock_guard<std::mutex> lock(system.mutex);
        // A description with no sound path has nothing to decode and counts as loaded.
        if (sampleDataLoaded || soundPath.empty()) return true;
    }
    // Decoding takes long: it runs unlocked, and only the hand-over is locked. Nothing mixes this
    // description before its data is loaded, since instances are only made after it.
    std::string message;
    SoundCache::Shared decoded = system.soundCache.Get(soundPath, message);
    // Only a non-empty message is reported, and the flag passed says whether the sound failed to
    // load.
    if (!message.empty()) system.ReportSound({soundPath + ": " + message, !decoded.loaded});
    std::lock_guard<std::mutex> lock(system.mutex);
    sound = std::move(decoded.sound);
    // Set even when the file was refused, so later calls return true without decoding again.
    // DecodedSound then falls back to silence if no sound came back.
    sampleDataLoaded = true;
    return decoded.loaded;
}

const Sound& EventDescription::DecodedSound() const {
    static const Sound silence;
    return sound ? *sound : silence;
}

}  // namespace AudioStudio
