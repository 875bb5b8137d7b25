#include "engine/core/Audio.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/AssetsPath.h"
#include "engine/core/Log.h"
#include "platform/audio/System.h"

namespace Audio {

namespace {

using namespace AudioStudio;

constexpr const char* kPauseSnapshot = "snapshot:/Pause_State";
constexpr int kMaxInstances = 64;
constexpr int kPathBufferSize = 2000;
constexpr float kMaxVolume = 4.0f;

struct AudioState {
    bool initialised = false;
    float volume = 1.0f;
    float savedVolume = 1.0f;
    System* system = nullptr;
    std::vector<Bank*> banks;
    std::unordered_map<std::string, EventDescription*> descriptions;
    std::unordered_map<std::string, EventInstance*> held;
    // Event paths refused an instance since their last one was made: the shortage was said.
    std::unordered_set<std::string> shortOfInstances;
    Bus* masterBus = nullptr;
};

// Owns nothing that needs tearing down at exit: the studio is released by Shutdown only.
AudioState& State() {
    static AudioState state;
    return state;
}

std::string BankFolder() {
    return GetAssetsPath() + "/SFX";
}

void SetMasterVolume(float volume) {
    if (State().masterBus != nullptr) State().masterBus->SetVolume(volume);
}

// A flood of sounds (hundreds of obelisks firing) runs out of instances once a frame per sound: the
// shortage is said once per event path while it lasts, not once per refused sound.
bool CreateInstance(const std::string& eventPath, EventDescription& description,
                    EventInstance** instance) {
    std::unordered_set<std::string>& shortOf = State().shortOfInstances;
    const Result result = description.CreateInstance(instance);
    if (result != Result::ErrMaxInstances) {
        shortOf.erase(eventPath);
        return CheckResult(result) == 0;
    }
    if (shortOf.insert(eventPath).second) {
        std::cout << "FMOD_FAILED:" << static_cast<int>(result) << " (" << ResultText(result)
                  << ") for " << eventPath << "; its sounds are dropped until one is free"
                  << std::endl;
    }
    return false;
}

void StopAndRelease(EventInstance* instance) {
    if (instance == nullptr) return;
    instance->Stop();
    CheckResult(instance->Release());
}

std::vector<std::string> ListBankFolder(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        paths.push_back(entry.path().generic_string());
    }
    return paths;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A bank or sound that will not play: an error in the log and a line on standard error.
void SayRefused(const std::string& line) {
    Log(3, "%s", line.c_str());
    ErrorMessage(line);
}

Bank* LoadBank(const std::string& path) {
    AudioState& state = State();
    Bank* bank = nullptr;
    if (state.system->LoadBankFile(path, &bank) != Result::Ok) {
        SayRefused("Audio: bank not loaded: " + state.system->GetLastError());
        return nullptr;
    }
    state.banks.push_back(bank);
    return bank;
}

void LoadEventPaths(Bank& strings) {
    AudioState& state = State();
    int count = 0;
    strings.GetStringCount(&count);
    for (int index = 0; index < count; ++index) {
        Guid id;
        char path[kPathBufferSize] = {};
        int length = 0;
        strings.GetStringInfo(index, &id, path, kPathBufferSize, &length);
        EventDescription* description = nullptr;
        // Buses have strings too; they give no description and are skipped.
        if (state.system->GetEventByID(id, &description) == Result::Ok) {
            state.descriptions.emplace(path, description);
        }
    }
}

// One line per sound: an error for each refused, a warning for each kept with a fault its report
// names (its last milliseconds lost, a byte rate that contradicts its rate, a stream left out).
// Both reach standard error in the game too, where the log is silent: a sound that never plays
// says why.
void SaySoundReports() {
    for (const SoundReport& report : State().system->TakeSoundReports()) {
        if (report.refused) {
            SayRefused("Audio: sound not loaded: " + report.text);
        } else {
            WarningMessage("Audio: sound loaded with a warning: " + report.text);
        }
    }
}

void LoadBanks(const std::string& folder) {
    const std::vector<std::string> entries = ListBankFolder(folder);
    for (const std::string& path : entries) {
        if (!Contains(path, ".bank") || Contains(path, ".strings")) continue;
        if (Bank* bank = LoadBank(path)) {
            bank->LoadSampleData();
            SaySoundReports();
        }
    }
    for (const std::string& path : entries) {
        if (!Contains(path, ".strings")) continue;
        if (Bank* strings = LoadBank(path)) LoadEventPaths(*strings);
    }
}

bool StartStudio(OutputMode output) {
    AudioState& state = State();
    System* system = nullptr;
    if (CheckResult(System::Create(&system)) != 0) return false;
    if (CheckResult(system->Initialize(kMaxInstances, output)) != 0) {
        system->Release();
        return false;
    }
    state.system = system;
    return true;
}

// Builds the key an instance of eventPath is held under. False (logged) when that key is held
// already and the call must not play.
bool MakeInstanceKey(const std::string& eventPath, bool uniqueSuffix,
                     const std::string& instanceName, std::string& key) {
    const auto& held = State().held;
    key = eventPath;
    if (uniqueSuffix) {
        do {
            key += std::to_string(std::rand());
        } while (held.count(key) != 0);
        return true;
    }
    key += instanceName;
    if (held.count(key) == 0) return true;
    // A second instance under a held key would play on where nothing can ever stop it.
    Log(3, "CANNOT PLAY SOUND WITH SAME NAME");
    return false;
}

}  // namespace

bool Init(OutputMode output) {
    AudioState& state = State();
    if (state.initialised) return true;
    state.volume = 1.0f;
    state.savedVolume = 1.0f;

    const std::string folder = BankFolder();
    if (!std::filesystem::is_directory(folder)) {
        FatalMessage("Audio: the sound bank folder \"" + folder +
                     "\" is missing; the game cannot run without it");
        return false;
    }
    if (!StartStudio(output)) return false;
    LoadBanks(folder);
    state.system->GetBus("bus:/", &state.masterBus);
    state.initialised = true;
    return true;
}

void Update() {
    if (State().initialised) State().system->Update();
}

void Shutdown() {
    AudioState& state = State();
    if (!state.initialised) return;
    state.held.clear();
    state.banks.clear();
    // The descriptions die with the studio: keeping their paths would leave every later
    // PlaySound one lookup away from freed memory.
    state.descriptions.clear();
    state.shortOfInstances.clear();
    state.masterBus = nullptr;
    CheckResult(state.system->Release());
    state.system = nullptr;
    state.initialised = false;
}

void PlaySound(const std::string& eventPath, bool uniqueSuffix, std::string instanceName) {
    AudioState& state = State();
    if (!state.initialised) return;
    std::string key;
    if (!MakeInstanceKey(eventPath, uniqueSuffix, instanceName, key)) return;
    const auto found = state.descriptions.find(eventPath);
    if (found == state.descriptions.end()) return;

    EventInstance* instance = nullptr;
    if (!CreateInstance(eventPath, *found->second, &instance)) return;
    instance->Start();
    bool oneshot = false;
    found->second->IsOneshot(&oneshot);
    if (oneshot) {
        LogMessage(0, key + " played as oneshot");
        // Nothing keeps a handle to it: the studio frees it once it has ended.
        instance->Release();
        return;
    }
    state.held.emplace(key, instance);
    LogMessage(0, key + " added to instance list");
    CheckResult(instance->SetCallback(&InstanceCallback, kEventCallbackStopped));
}

bool StopSound(std::string key) {
    auto& held = State().held;
    const auto found = held.find(key);
    if (found == held.end()) return false;
    StopAndRelease(found->second);
    held.erase(found);
    return true;
}

void PlayPauseSnapshot() {
    PlaySound(kPauseSnapshot, false, "");
}

void StopPauseSnapshot() {
    StopSound(kPauseSnapshot);
}

void ClearAll() {
    AudioState& state = State();
    if (!state.initialised) return;
    SetMasterVolume(0.0f);
    for (const auto& [key, instance] : state.held) StopAndRelease(instance);
    state.held.clear();
    state.shortOfInstances.clear();
    SetMasterVolume(state.volume);
    Log(0, "ALL AUDIO CLEARED");
}

void ChangeVolume(float delta) {
    AudioState& state = State();
    if (!state.initialised) return;
    const float volume = state.volume + delta;
    if (volume <= 0.0f) {
        state.volume = 0.0f;
        SetMasterVolume(0.0f);
        Log(1, "Sound set to zero");
    } else if (volume >= kMaxVolume) {
        state.volume = kMaxVolume;
        SetMasterVolume(kMaxVolume);
        Log(1, "Sound set to four");
    } else {
        state.volume = volume;
        char text[64];
        std::snprintf(text, sizeof text, "%f", static_cast<double>(volume));
        LogMessage(1, std::string("Sound set to ") + text);
        SetMasterVolume(volume);
    }
}

void Mute() {
    AudioState& state = State();
    if (!state.initialised) return;
    state.savedVolume = state.volume;
    state.volume = 0.0f;
    SetMasterVolume(0.0f);
    Log(1, "Volume muted");
}

void Unmute() {
    AudioState& state = State();
    if (!state.initialised) return;
    state.volume = state.savedVolume;
    SetMasterVolume(state.volume);
    Log(1, "Volume unmuted");
}

bool IsSoundOn() {
    float volume = 1.0f;
    if (State().masterBus != nullptr) State().masterBus->GetVolume(&volume);
    return volume != 0.0f;
}

void PauseMasterBus() {
    if (State().masterBus != nullptr) State().masterBus->SetPaused(true);
}

void ResumeMasterBus() {
    if (State().masterBus != nullptr) State().masterBus->SetPaused(false);
}

int CheckResult(Result result) {
    if (result == Result::Ok) return 0;
    std::cout << "FMOD_FAILED:" << static_cast<int>(result) << std::endl;
    return -1;
}

Result InstanceCallback(std::uint32_t, EventInstance*, void*) {
    return Result::Ok;
}

System* GetStudioSystem() {
    return State().initialised ? State().system : nullptr;
}

}  // namespace Audio
