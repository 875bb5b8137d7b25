#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Guid.h"

namespace AudioStudio {

// What one bank file declares, read and checked but not yet part of any system (the format is
// described with Bank).
struct BankContent {
    struct BusEntry {
        Guid id;
        std::string path;
        float volume = 1.0f;
    };
    struct EventEntry {
        Guid id;
        std::string sound;
        bool loop = false;
        float volume = 1.0f;
        std::string bus = "bus:/";
    };
    struct SnapshotEntry {
        Guid id;
        std::vector<std::pair<std::string, float>> busVolumes;
    };
    struct StringEntry {
        Guid id;
        std::string path;
    };

    std::vector<BusEntry> buses;
    std::vector<EventEntry> events;
    std::vector<SnapshotEntry> snapshots;
    std::vector<StringEntry> strings;
};

// Reads the text of a bank file. Answers false at the first thing wrong, with error saying what and
// where ("events[3]: \"id\" is not a GUID"); content is then incomplete and must not be used.
class BankFile {
public:
    static bool Parse(const std::string& text, BankContent& content, std::string& error);
};

}  // namespace AudioStudio
