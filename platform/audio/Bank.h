#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Guid.h"
#include "platform/audio/StudioResult.h"

namespace AudioStudio {

class EventDescription;
class System;

// A loaded bank file. A bank is a JSON file of our own format; every key is optional:
//
//   {
//     "buses":     [{"id": "{...}", "path": "bus:/SFX", "volume": 1.0}],
//     "events":    [{"id": "{...}", "sound": "Sounds/hit.wav", "loop": false, "volume": 0.8,
//                    "bus": "bus:/SFX"}],
//     "snapshots": [{"id": "{...}", "buses": {"bus:/Music": 0.5}}],
//     "strings":   [{"id": "{...}", "path": "event:/SFX/Hit"}]
//   }
//
// Sound paths are relative to the bank's folder; "bus" defaults to "bus:/" and "volume" to 1. The
// string table ("*.strings.bank") maps ids to the paths by which events, snapshots and buses are
// known. Banks belong to the System and live until it is released.
class Bank {
public:
    // Decodes the sounds of the bank's events. ErrFormat when any sound is refused: its event
    // plays silence, and the rest still load. Every sound refused or kept with a loss is reported
    // (System::TakeSoundReports, one report each); GetLastError names the last refused.
    Result LoadSampleData();
    Result GetStringCount(int* count) const;
    // Copies the index-th path, NUL-terminated and cut to fit size bytes; *retrieved is the
    // number of bytes written, the NUL included.
    Result GetStringInfo(int index, Guid* id, char* path, int size, int* retrieved) const;

private:
    friend class System;

    Bank(System& system, std::string path);

    System& system;
    std::string path;
    std::vector<std::unique_ptr<EventDescription>> descriptions;
    std::vector<std::pair<Guid, std::string>> strings;
};

}  // namespace AudioStudio
