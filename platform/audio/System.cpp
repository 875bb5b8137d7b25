/*
 * Implements the studio. Initialize adds the master bus and, in automatic mode, opens a device
 * output that falls back to a NullOutput; both mix through RenderLocked. LoadBankFile parses and
 * checks a whole bank before adding anything, then under the lock adds its buses, its event and
 * snapshot descriptions keyed by id, and its path-to-id strings. CreateInstance adds instances up
 * to the limit. Update pumps the output, runs stop callbacks outside the lock, then frees
 * released, stopped instances. The one mutex is also handed to every bus and instance, so mixing
 * never overlaps the calls that change what it reads.
 */
#include "platform/audio/System.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/audio/BankFile.h"
#include "platform/audio/DeviceOutput.h"
#include "platform/audio/FileStatus.h"
#include "platform/audio/NullOutput.h"

namespace AudioStudio {

namespace {

// Initialize adds this bus first, so buses.front() is always the master bus and the parent of
// every bus a bank adds.
constexpr const char* kMasterBusPath = "bus:/";

// An empty file reads as empty text and succeeds; only a failed open or a hard read error gives
// false.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return !file.bad();
}

// Every bus a bank's events and snapshots name must exist already or be declared by the bank.
bool CheckBusReferences(const BankContent& content,
                        const std::unordered_map<std::string, Bus*>& known, std::string& error) {
    // A bus counts when Initialize or an earlier bank added it, or when this same bank lists it,
    // so a bank may name its own buses in any order.
    const auto declared = [&](const std::string& path) {
        return known.count(path) != 0 ||
               std::any_of(content.buses.begin(), content.buses.end(),
                           [&](const BankContent::BusEntry& bus) { return bus.path == path; });
    };
    for (std::size_t index = 0; index < content.events.size(); ++index) {
        if (!declared(content.events[index].bus)) {
            // The first undeclared bus ends the check, e.g. events[2] naming "bus:/sfx" that no
            // bank declares.
            error = "events[" + std::to_string(index) + "]: bus \"" + content.events[index].bus +
                    "\" is not declared";
            return false;
        }
    }
    for (std::size_t index = 0; index < content.snapshots.size(); ++index) {
        for (const auto& [bus, volume] : content.snapshots[index].busVolumes) {
            if (!declared(bus)) {
                error =
                    "snapshots[" + std::to_string(index) + "]: bus \"" + bus + "\" is not declared";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// The mixer is given instances and buses, which are declared before it in the class and so are
// constructed first.
System::System() : mixer(instances, buses) {}

System::~System() = default;

// The constructor is private, so this is the only way to make a system, and Release the only way
// to free one.
Result System::Create(System** system) {
    if (system == nullptr) return Result::ErrInvalidParam;
    *system = new System();
    return Result::Ok;
}

// A second call fails with ErrInitialized before the limit is checked.
Result System::Initialize(int instanceLimit, OutputMode outputMode) {
    if (initialised) return Result::ErrInitialized;
    if (instanceLimit <= 0) return Result::ErrInvalidParam;
    maxInstances = instanceLimit;
    mode = outputMode;
    {
        std::lock_guard<std::mutex> lock(mutex);
        buses.emplace_back(new Bus(kMasterBusPath, nullptr, mutex));
        busesByPath[kMasterBusPath] = buses.back().get();
    }
    if (mode == OutputMode::Automatic) {
        const auto render = [this](float* out, int frames) { RenderLocked(out, frames); };
        // The device calls render from its own thread, and RenderLocked takes the lock around each
        // mix. In Null mode no output is made and the caller mixes through Render.
        output = DeviceOutput::Open(render);
        if (!output) output = std::make_unique<NullOutput>(render);
    }
    initialised = true;
    return Result::Ok;
}

Result System::Release() {
    // The device's thread takes the lock to mix: the output closes first, with the lock free.
    output.reset();
    // Frees every bank, description, bus and instance with the system; no pointer it handed out
    // may be used afterwards.
    delete this;
    return Result::Ok;
}

void System::RenderLocked(float* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex);
    mixer.Mix(out, frames);
}

Result System::Render(float* out, int frames) {
    if (!initialised) return Result::ErrNotInitialized;
    // Refused in Automatic mode, where the output's callback does the mixing; a frames value of 0
    // passes the check.
    if (mode != OutputMode::Null) return Result::ErrOutput;
    if (out == nullptr || frames < 0) return Result::ErrInvalidParam;
    RenderLocked(out, frames);
    return Result::Ok;
}

bool System::HasDevice() const {
    return output && output->IsDevice();
}

Result System::GetInstanceCount(int* count) const {
    if (count == nullptr) return Result::ErrInvalidParam;
    std::lock_guard<std::mutex> lock(mutex);
    *count = static_cast<int>(instances.size());
    return Result::Ok;
}

Result System::GetSampleDataBytes(std::size_t* bytes) const {
    if (bytes == nullptr) return Result::ErrInvalidParam;
    *bytes = soundCache.SampleBytes();
    return Result::Ok;
}

Result System::SetSampleDataBudget(std::size_t bytes) {
    soundCache.SetBudget(bytes);
    return Result::Ok;
}

// Callbacks run before freeing: an instance is freed only once its stop flag is cleared, so its
// callback sees it alive, and it can then go in this same call.
Result System::Update() {
    if (!initialised) return Result::ErrNotInitialized;
    if (output) output->Pump();
    RunStopCallbacks();
    FreeFinishedInstances();
    return Result::Ok;
}

void System::RunStopCallbacks() {
    // Each flag is cleared under the lock while the callbacks are gathered, so each stop is
    // reported once.
    std::vector<std::pair<EventInstance*, EventCallback>> due;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& instance : instances) {
            if (!instance->stopPending) continue;
            instance->stopPending = false;
            if (instance->callback != nullptr &&
                (instance->callbackMask & kEventCallbackStopped) != 0) {
                due.emplace_back(instance.get(), instance->callback);
            }
        }
    }
    // Unlocked, so a callback may call back into the studio. Nothing frees instances meanwhile.
    for (const auto& [instance, callback] : due) {
        callback(kEventCallbackStopped, instance, nullptr);
    }
}

void System::FreeFinishedInstances() {
    std::lock_guard<std::mutex> lock(mutex);
    // Released alone is not enough: a playing or unreported instance stays until a later Update.
    const auto finished = [](const std::unique_ptr<EventInstance>& instance) {
        return instance->released && instance->state == PlaybackState::Stopped &&
               !instance->stopPending;
    };
    for (const auto& instance : instances) {
        // Counts drop before the erase, by the same test, because remove_if leaves moved-from
        // pointers that cannot be read afterwards.
        if (finished(instance)) --instance->description.instanceCount;
    }
    instances.erase(std::remove_if(instances.begin(), instances.end(), finished), instances.end());
}

Result System::CreateInstance(EventDescription& description, EventInstance** instance) {
    if (instance == nullptr) return Result::ErrInvalidParam;
    *instance = nullptr;
    // Sample data loads even when the limit then refuses the instance.
    description.LoadSampleData();
    std::lock_guard<std::mutex> lock(mutex);
    // With Initialize(32, ...) the 33rd living instance fails; released instances that Update has
    // not freed still count.
    if (static_cast<int>(instances.size()) >= maxInstances) return Result::ErrMaxInstances;
    instances.emplace_back(new EventInstance(description, mutex));
    ++description.instanceCount;
    *instance = instances.back().get();
    return Result::Ok;
}

void System::ReportSound(SoundReport report) {
    // Only a refused sound replaces the last error; a warning just joins the queue.
    if (report.refused) SetLastError(report.text);
    soundReports.push_back(std::move(report));
}

std::vector<SoundReport> System::TakeSoundReports() {
    return std::exchange(soundReports, {});
}

Bus* System::FindBus(const std::string& path) const {
    const auto found = busesByPath.find(path);
    return found == busesByPath.end() ? nullptr : found->second;
}

Result System::LoadBankFile(const std::string& path, Bank** bank) {
    if (bank != nullptr) *bank = nullptr;
    if (!initialised) return Result::ErrNotInitialized;
    // A path of the wrong kind is refused as ErrFileBad before any read; one that cannot be opened
    // is ErrFileNotFound.
    const std::string kindError = FileStatus(path).KindError();
    if (!kindError.empty()) {
        SetLastError(path + ": " + kindError);
        return Result::ErrFileBad;
    }
    std::string text;
    if (!ReadText(path, text)) {
        SetLastError(path + ": cannot open the bank file");
        return Result::ErrFileNotFound;
    }
    BankContent content;
    std::string error;
    // Both checks finish before anything is added, so a failing bank leaves the system unchanged.
    if (!BankFile::Parse(text, content, error) ||
        !CheckBusReferences(content, busesByPath, error)) {
        SetLastError(path + ": " + error);
        return Result::ErrFileBad;
    }

    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::unique_ptr<Bank> loaded(new Bank(*this, path));
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& entry : content.buses) {
        // A bus that already exists keeps its volume; the bank's entry for it is ignored. Each new
        // bus hangs from the master bus.
        if (FindBus(entry.path) != nullptr) continue;
        buses.emplace_back(new Bus(entry.path, buses.front().get(), mutex));
        buses.back()->volume = entry.volume;
        busesByPath[entry.path] = buses.back().get();
    }
    // An id that another bank already brought keeps its first description.
    const auto addDescription = [&](const Guid& id) -> EventDescription* {
        if (descriptionsById.count(id) != 0) return nullptr;
        loaded->descriptions.emplace_back(new EventDescription(*this, id));
        descriptionsById[id] = loaded->descriptions.back().get();
        return loaded->descriptions.back().get();
    };
    for (const auto& entry : content.events) {
        EventDescription* description = addDescription(entry.id);
        if (description == nullptr) continue;
        description->loop = entry.loop;
        description->volume = entry.volume;
        // Cannot be null: CheckBusReferences proved each event's bus existed or is added by the
        // loop above.
        description->bus = FindBus(entry.bus);
        // Sound paths are relative to the bank's folder: "banks/main.bank" with sound
        // "sfx/hit.wav" gives "banks/sfx/hit.wav".
        description->soundPath = (folder / entry.sound).generic_string();
    }
    for (const auto& entry : content.snapshots) {
        EventDescription* description = addDescription(entry.id);
        if (description == nullptr) continue;
        description->snapshot = true;
        // Snapshots sit on the master bus; busFactors pairs each bus they name with the volume
        // they give it.
        description->bus = buses.front().get();
        for (const auto& [bus, volume] : entry.busVolumes) {
            description->busFactors.emplace_back(FindBus(bus), volume);
        }
    }
    for (const auto& entry : content.strings) {
        loaded->strings.emplace_back(entry.id, entry.path);
        // An existing path keeps its first id, since emplace does not replace; the bank's own
        // string list still records the entry.
        idsByPath.emplace(entry.path, entry.id);
    }
    banks.push_back(std::move(loaded));
    // The bank stays owned by the system; the caller gets a borrowed pointer.
    if (bank != nullptr) *bank = banks.back().get();
    return Result::Ok;
}

Result System::GetEventByID(const Guid& id, EventDescription** description) const {
    if (description == nullptr) return Result::ErrInvalidParam;
    *description = nullptr;
    if (!initialised) return Result::ErrNotInitialized;
    const auto found = descriptionsById.find(id);
    if (found == descriptionsById.end()) return Result::ErrNotFound;
    *description = found->second;
    return Result::Ok;
}

Result System::GetEvent(const std::string& path, EventDescription** description) const {
    if (description == nullptr) return Result::ErrInvalidParam;
    *description = nullptr;
    const auto found = idsByPath.find(path);
    // An unknown path before Initialize reports ErrNotInitialized; a known one goes on to
    // GetEventByID, which checks again.
    if (found == idsByPath.end())
        return initialised ? Result::ErrNotFound : Result::ErrNotInitialized;
    return GetEventByID(found->second, description);
}

Result System::GetBus(const std::string& path, Bus** bus) const {
    if (bus == nullptr) return Result::ErrInvalidParam;
    *bus = nullptr;
    if (!initialised) return Result::ErrNotInitialized;
    std::lock_guard<std::mutex> lock(mutex);
    *bus = FindBus(path);
    return *bus != nullptr ? Result::Ok : Result::ErrNotFound;
}

}  // namespace AudioStudio
