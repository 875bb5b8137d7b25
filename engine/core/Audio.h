#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/OutputMode.h"
#include "platform/audio/StudioResult.h"

namespace AudioStudio {
class EventInstance;
class System;
}  // namespace AudioStudio

// The game's sound: events of the banks in "assets/SFX", played by path ("event:/..." or
// "snapshot:/..."). One-shot events are fired and forgotten (the studio frees them when they end);
// every other event and every snapshot is held under a key until StopSound or ClearAll stops it.
// The master volume (0 to 4) lives on the master bus "bus:/".
//
// Main thread only. Until Init succeeds, and after Shutdown, every call is safe and does nothing
// (IsSoundOn answers true, StopSound false).
namespace Audio {

// Loads every bank of "assets/SFX" (sample data first, then the string tables) and maps every
// event and snapshot path to its description. A bank that is missing, malformed or not a regular
// file is skipped, and a sound that is refused plays silence: each, and each sound kept with a
// warning, says so in one line to the log and to standard error, so that the game, whose log is
// silent, says it too. False, with the layer left uninitialised, when the folder "assets/SFX" is
// missing (the message is printed; the program's start-up then ends with exit code 1) or the
// studio cannot start. Does nothing and answers true when already initialised.
bool Init(AudioStudio::OutputMode output = AudioStudio::OutputMode::Automatic);
// Once per frame from the frame loops.
void Update();
// At exit: forgets every held instance, bank and path, and releases the studio (which stops every
// sound).
void Shutdown();

// The instance key is eventPath followed by random digits when uniqueSuffix is set (drawn again
// while the key is held), otherwise by instanceName. A key that is already held is not played
// again: "CANNOT PLAY SOUND WITH SAME NAME" is logged. A path that names no event plays nothing.
void PlaySound(const std::string& eventPath, bool uniqueSuffix, std::string instanceName);
// Stops at once and forgets the instance held under key; false when none is.
bool StopSound(std::string key);
void PlayPauseSnapshot();
void StopPauseSnapshot();
// Stops every held instance (snapshots included); the volume stays as it was.
void ClearAll();

// Adds delta to the master volume, clamped to [0, 4].
void ChangeVolume(float delta);
void Mute();
void Unmute();
bool IsSoundOn();
// Hold and continue everything that plays (focus loss); separate from volume and snapshots.
void PauseMasterBus();
void ResumeMasterBus();

// 0 for success; otherwise prints "FMOD_FAILED:" and the code on standard output and answers -1.
int CheckResult(AudioStudio::Result result);
// Set on every held instance; it does nothing.
AudioStudio::Result InstanceCallback(std::uint32_t type, AudioStudio::EventInstance* instance,
                                     void* parameters);

// The studio while initialised, otherwise null: for tests and tools that measure what would be
// heard on the null output. Do not release it.
AudioStudio::System* GetStudioSystem();

}  // namespace Audio
