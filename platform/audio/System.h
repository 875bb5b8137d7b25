#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/Bank.h"
#include "platform/audio/Bus.h"
#include "platform/audio/EventDescription.h"
#include "platform/audio/EventInstance.h"
#include "platform/audio/Guid.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/OutputMode.h"
#include "platform/audio/SoundCache.h"
#include "platform/audio/SoundReport.h"
#include "platform/audio/StudioResult.h"

namespace AudioStudio {

// The audio studio: loads banks, makes event instances, mixes them into its output. Everything it
// hands out (banks, descriptions, buses, instances) belongs to it and dies with Release.
//
// Threads: the studio is driven from one thread (the main thread). The device's thread mixes under
// the system's one lock, which every call that touches what the mixer reads also takes. Callbacks
// run on the driving thread inside Update.
class System {
public:
    static Result Create(System** system);

    // maxInstances: the most event instances alive at once (creation beyond it fails).
    Result Initialize(int maxInstances, OutputMode mode);
    // Stops all sound, closes the output and frees the system with everything it handed out.
    Result Release();
    // Once per frame: feeds a null output, runs the callbacks of instances that stopped, and frees
    // released instances that have stopped.
    Result Update();

    // Reads a bank file and adds its buses, events, snapshots and strings. A failure adds nothing;
    // GetLastError then names the file and what was wrong. Sample data is loaded separately.
    Result LoadBankFile(const std::string& path, Bank** bank);
    Result GetEventByID(const Guid& id, EventDescription** description) const;
    // By the path of a loaded string table ("event:/...", "snapshot:/...").
    Result GetEvent(const std::string& path, EventDescription** description) const;
    // "bus:/" always exists once the system is initialised.
    Result GetBus(const std::string& path, Bus** bus) const;

    // Null output only: mixes the next frames into out (interleaved stereo, clamped to [-1, 1]).
    Result Render(float* out, int frames);
    bool HasDevice() const;
    // Instances alive in the studio, of every event and snapshot: those playing and those not yet
    // freed by Update.
    Result GetInstanceCount(int* count) const;

    // What the decoded samples of the loaded events take, in bytes; events that play the same file
    // share one copy, counted once.
    Result GetSampleDataBytes(std::size_t* bytes) const;
    // The most the decoded samples of all events may take together (kDefaultSampleDataBudget
    // unless set): loading a sound that would pass it refuses that sound, with a report naming it,
    // its size and the budget, and its event plays silence. Sounds loaded already stay.
    Result SetSampleDataBudget(std::size_t bytes);

    // What went wrong in the last failed bank or sample-data load, naming the file.
    const std::string& GetLastError() const { return lastError; }
    // One report per sound refused or kept with a loss by the sample-data loads since the last
    // call, in load order, for the caller to log one line each. Emptied by the call.
    std::vector<SoundReport> TakeSoundReports();

private:
    friend class Bank;
    friend class EventDescription;

    System();
    ~System();

    Result CreateInstance(EventDescription& description, EventInstance** instance);
    void SetLastError(std::string error) { lastError = std::move(error); }
    // A refused sound's report also becomes the last error.
    void ReportSound(SoundReport report);
    void RenderLocked(float* out, int frames);
    void RunStopCallbacks();
    void FreeFinishedInstances();
    Bus* FindBus(const std::string& path) const;

    mutable std::mutex mutex;
    bool initialised = false;
    int maxInstances = 0;
    OutputMode mode = OutputMode::Automatic;
    std::unique_ptr<AudioOutput> output;
    std::vector<std::unique_ptr<Bus>> buses;
    std::vector<std::unique_ptr<Bank>> banks;
    std::vector<std::unique_ptr<EventInstance>> instances;
    std::unordered_map<std::string, Bus*> busesByPath;
    std::unordered_map<Guid, EventDescription*, GuidHash> descriptionsById;
    std::unordered_map<std::string, Guid> idsByPath;
    Mixer mixer;
    SoundCache soundCache;
    std::string lastError;
    std::vector<SoundReport> soundReports;
};

}  // namespace AudioStudio
