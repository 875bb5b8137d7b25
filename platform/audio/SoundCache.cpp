#include "platform/audio/SoundCache.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace AudioStudio {

std::string SoundCache::FileKey(const std::string& path) const {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(path, error);
    if (error) return std::filesystem::absolute(path, error).lexically_normal().generic_string();
    const std::string key = file.generic_string();
    if (sounds.count(key) != 0) return key;
    // A hard link: the same file under another name.
    for (const auto& [other, entry] : sounds) {
        if (!entry.sound.expired() && std::filesystem::equivalent(other, file, error)) return other;
    }
    return key;
}

SoundCache::Shared SoundCache::Get(const std::string& path, std::string& message) {
    message.clear();
    Entry& entry = sounds[FileKey(path)];
    if (std::shared_ptr<const Sound> held = entry.sound.lock()) return {held, entry.loaded};
    auto decoded = std::make_shared<Sound>();
    entry.loaded = decoded->Load(path, message, {budget, SampleBytes()});
    entry.sound = decoded;
    return {std::move(decoded), entry.loaded};
}

std::size_t SoundCache::SampleBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : sounds) {
        if (const std::shared_ptr<const Sound> sound = entry.sound.lock()) bytes += sound->Bytes();
    }
    return bytes;
}

}  // namespace AudioStudio
