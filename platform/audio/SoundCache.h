#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/Sound.h"

namespace AudioStudio {

// What all decoded sound of one system may take together unless the game sets another budget:
// 512 MB, two ten-minute music tracks with room to spare, and the shipped banks (13 MB decoded)
// nearly forty times over.
inline constexpr std::size_t kDefaultSampleDataBudget = std::size_t{512} * 1000 * 1000;

// The decoded sounds of one system's events: every event that plays the same file, once or as a
// loop, shares one copy of its samples, however many events and banks name the file and however
// its path is spelt (through a link, "./" or ".."). A bank whose events all name one
// ten-minute track holds that track once. The cache itself keeps no copy alive: a sound lives
// while an event holds it. The copies alive together stay within a budget: a sound that would
// pass it is refused, and the sounds already loaded play on. Driving thread only.
class SoundCache {
public:
    struct Shared {
        std::shared_ptr<const Sound> sound;  // never null; empty when the file was refused
        bool loaded = false;
    };

    // The file decoded, decoding it now unless an event holds it already. message says what this
    // decode found wrong (see Sound::Load); it stays empty for a copy decoded before, whose
    // problems were said then.
    Shared Get(const std::string& path, std::string& message);
    // What the samples of every sound alive take, each shared copy counted once.
    std::size_t SampleBytes() const;
    // The most SampleBytes may reach; sounds loaded already stay when it is lowered.
    void SetBudget(std::size_t bytes) { budget = bytes; }
    std::size_t Budget() const { return budget; }

private:
    // The key of the file at path: its own path with links, "." and ".." resolved, or that of a
    // sound alive that is the same file under another name (a hard link).
    std::string FileKey(const std::string& path) const;

    struct Entry {
        std::weak_ptr<const Sound> sound;
        bool loaded = false;
    };
    // By the file itself (see FileKey); a missing file by its path spelt one way.
    std::map<std::string, Entry> sounds;
    std::size_t budget = kDefaultSampleDataBudget;
};

}  // namespace AudioStudio
