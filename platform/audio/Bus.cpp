/*
 * Keeps one bus's volume and pause flag behind the system's shared mutex, and folds them up the
 * parent chain to give the mixer a bus's effective gain and whether it is silenced.
 */
#include "platform/audio/Bus.h"

namespace AudioStudio {

Bus::Bus(std::string busPath, Bus* parentBus, std::mutex& systemMutex)
    : path(std::move(busPath)), parent(parentBus), mutex(systemMutex) {}

Result Bus::SetVolume(float newVolume) {
    // Written this way so that NaN fails too, since every comparison with NaN is false.
    if (!(newVolume >= 0.0f)) return Result::ErrInvalidParam;
    std::lock_guard<std::mutex> lock(mutex);
    volume = newVolume;
    return Result::Ok;
}

Result Bus::GetVolume(float* result) const {
    if (result == nullptr) return Result::ErrInvalidParam;
    std::lock_guard<std::mutex> lock(mutex);
    *result = volume;
    return Result::Ok;
}

Result Bus::SetPaused(bool newPaused) {
    std::lock_guard<std::mutex> lock(mutex);
    paused = newPaused;
    return Result::Ok;
}

Result Bus::GetPaused(bool* result) const {
    if (result == nullptr) return Result::ErrInvalidParam;
    std::lock_guard<std::mutex> lock(mutex);
    *result = paused;
    return Result::Ok;
}

float Bus::Gain() const {
    // Example: volume 0.8 and snapshot factor 0.5 under a master at 0.5 give 0.8 times 0.5 times
    // 0.5, which is 0.2.
    const float own = volume * snapshotFactor;
    return parent != nullptr ? own * parent->Gain() : own;
}

bool Bus::Silenced() const {
    return paused || (parent != nullptr && parent->Silenced());
}

}  // namespace AudioStudio
