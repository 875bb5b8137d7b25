#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/audio/Sound.h"

namespace AudioStudio {

// The decoded sounds of one system's events: every event that plays the same file the same way
// (once, or as a loop, which is converted so that its end runs on into its start) shares one copy
// of its samples, however many events and banks name the file. A bank whose events all name one
// ten-minute track holds that track once. The cache itself keeps no copy alive: a sound lives
// while an event holds it. Driving thread only.
class SoundCache {
public:
    struct Shared {
        std::shared_ptr<const Sound> sound;  // never null; empty when the file was refused
        bool loaded = false;
    };

    // The file decoded, decoding it now unless an event holds it already. message says what this
    // decode found wrong (see Sound::Load); it stays empty for a copy decoded before, whose
    // problems were said then.
    Shared Get(const std::string& path, bool loops, std::string& message);
    // What the samples of every sound alive take, each shared copy counted once.
    std::size_t SampleBytes() const;

private:
    struct Entry {
        std::weak_ptr<const Sound> sound;
        bool loaded = false;
    };
    // By the file's path, spelt one way ("a/../b.wav" is "b.wav"), and whether it loops.
    std::map<std::pair<std::string, bool>, Entry> sounds;
};

}  // namespace AudioStudio
