#include "platform/audio/SoundCache.h"

#include <filesystem>

namespace AudioStudio {

SoundCache::Shared SoundCache::Get(const std::string& path, bool loops, std::string& message) {
    message.clear();
    Entry& entry = sounds[{std::filesystem::path(path).lexically_normal().generic_string(), loops}];
    if (std::shared_ptr<const Sound> held = entry.sound.lock()) return {held, entry.loaded};
    auto decoded = std::make_shared<Sound>();
    entry.loaded = decoded->Load(path, message, loops);
    entry.sound = decoded;
    return {std::move(decoded), entry.loaded};
}

std::size_t SoundCache::SampleBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : sounds) {
        if (const std::shared_ptr<const Sound> sound = entry.sound.lock()) {
            bytes += sound->Samples().size() * sizeof(float);
        }
    }
    return bytes;
}

}  // namespace AudioStudio
