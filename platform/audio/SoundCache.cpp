/*
 * Hands out one decoded Sound per file, held only weakly in its entry. While any holder keeps the
 * sound, Get returns it with the loaded flag of its decode; otherwise Get decodes it again within
 * the budget less the bytes of every sound still alive.
 */
#include "platform/audio/SoundCache.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace AudioStudio {

SoundCache::Entry& SoundCache::EntryFor(const std::string& path) {
    ++fileLookups;
    const FileStatus status(path);
    if (status.Exists()) return files[status.Id()];
    std::error_code error;
    return missing[std::filesystem::absolute(path, error).lexically_normal().generic_string()];
}

SoundCache::Shared SoundCache::Get(const std::string& path, std::string& message) {
    message.clear();
    Entry& entry = EntryFor(path);
    if (std::shared_ptr<const Sound> held = entry.sound.lock()) return {held, entry.loaded};
    auto decoded = std::make_unique<Sound>();
    entry.loaded = decoded->Load(path, message, {budget, SampleBytes()});
    std::shared_ptr<const Sound> sound = Counted(std::move(decoded));
    entry.sound = sound;
    return {std::move(sound), entry.loaded};
}

std::shared_ptr<const Sound> SoundCache::Counted(std::unique_ptr<Sound> sound) {
    const std::size_t bytes = sound->Bytes();
    *bytesAlive += bytes;
    // The deleter holds its own share of the counter, so the bytes leave the count even after the
    // cache is gone.
    return {sound.release(), [alive = bytesAlive, bytes](const Sound* dead) {
                *alive -= bytes;
                delete dead;
            }};
}

std::size_t SoundCache::SampleBytes() const {
    return *bytesAlive;
}

}  // namespace AudioStudio
