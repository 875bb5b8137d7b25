#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/FileStatus.h"
#include "platform/audio/Sound.h"

namespace AudioStudio {

// What all decoded sound of one system may take together unless the game sets another budget:
// 512 MB, two ten-minute music tracks with room to spare, and the shipped banks (13 MB decoded)
// nearly forty times over.
inline constexpr std::size_t kDefaultSampleDataBudget = std::size_t{512} * 1000 * 1000;

// The decoded sounds of one system's events: every event that plays the same file, once or as a
// loop, shares one copy of its samples, however many events and banks name the file and however
// its path is spelt (through a link, "./", ".." or a hard link). A bank whose events all name one
// ten-minute track holds that track once. The cache knows a file by its device and inode, so each
// request looks the file up once, however many sounds are loaded. The cache itself keeps no copy
// alive: a sound lives while an event holds it. The copies alive together stay within a budget: a
// sound that would pass it is refused, and the sounds already loaded play on. Driving thread only.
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
    // How often the cache has asked the file system about a file: once a Get.
    std::size_t FileLookups() const { return fileLookups; }

private:
    struct Entry {
        std::weak_ptr<const Sound> sound;
        bool loaded = false;
    };

    // The entry of the file at path: by the file itself, or for a file that does not exist by its
    // path spelt one way.
    Entry& EntryFor(const std::string& path);

    // The decoded sound held so that its bytes count in SampleBytes until it dies, whoever lets it
    // go last (an event may outlive the cache).
    std::shared_ptr<const Sound> Counted(std::unique_ptr<Sound> sound);

    std::map<FileStatus::Identity, Entry> files;
    std::map<std::string, Entry> missing;
    std::shared_ptr<std::atomic<std::size_t>> bytesAlive =
        std::make_shared<std::atomic<std::size_t>>(0);
    std::size_t budget = kDefaultSampleDataBudget;
    std::size_t fileLookups = 0;
};

}  // namespace AudioStudio
