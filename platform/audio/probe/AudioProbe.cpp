// Plays one event of the banks in a folder through the null output and writes what would be heard
// to a WAV file of the mixer's own samples (48 kHz stereo, 32-bit float):
//
//   audio_probe "event:/SFX/Player/Hurt" hurt.wav [seconds] [bank folder]
//
// A one-shot is written to its last frame (at most the given seconds, 10 by default); a loop or a
// snapshot for the given seconds (3 by default). Banks come from "assets/SFX" unless told.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundFile.h"
#include "platform/audio/System.h"

namespace {

using namespace AudioStudio;

// Banks first, then string tables, as the game does.
bool LoadBanks(System& system, const std::string& folder) {
    std::error_code error;
    std::vector<std::string> banks;
    std::vector<std::string> stringBanks;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string path = entry.path().generic_string();
        if (path.find(".strings") != std::string::npos) {
            stringBanks.push_back(path);
        } else if (path.find(".bank") != std::string::npos) {
            banks.push_back(path);
        }
    }
    if (error) {
        std::fprintf(stderr, "Cannot list the bank folder %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return false;
    }
    banks.insert(banks.end(), stringBanks.begin(), stringBanks.end());
    for (const std::string& path : banks) {
        Bank* bank = nullptr;
        if (system.LoadBankFile(path, &bank) != Result::Ok) {
            std::fprintf(stderr, "%s\n", system.GetLastError().c_str());
            continue;
        }
        bank->LoadSampleData();
        for (const SoundReport& report : system.TakeSoundReports()) {
            std::fprintf(stderr, "%s\n", report.text.c_str());
        }
    }
    return true;
}

// Mixed one frame at a time, so the recording ends on the frame where a one-shot stops.
std::vector<float> Play(System& system, EventDescription& description, double seconds) {
    EventInstance* instance = nullptr;
    if (description.CreateInstance(&instance) != Result::Ok) return {};
    instance->Start();
    const auto totalFrames = static_cast<std::size_t>(seconds * kMixRate);
    std::vector<float> mix(totalFrames * 2);
    PlaybackState state = PlaybackState::Playing;
    std::size_t done = 0;
    while (done < totalFrames && state == PlaybackState::Playing) {
        system.Render(mix.data() + done * 2, 1);
        ++done;
        instance->GetPlaybackState(&state);
    }
    mix.resize(done * 2);
    return mix;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <event path> <output.wav> [seconds] [bank folder]\n",
                     argv[0]);
        return 2;
    }
    const std::string eventPath = argv[1];
    const std::string outputPath = argv[2];
    const std::string folder = argc > 4 ? argv[4] : "assets/SFX";

    System* system = nullptr;
    System::Create(&system);
    system->Initialize(64, OutputMode::Null);
    int status = 1;
    EventDescription* description = nullptr;
    if (!LoadBanks(*system, folder)) {
        // reported by LoadBanks
    } else if (system->GetEvent(eventPath, &description) != Result::Ok) {
        std::fprintf(stderr, "No event %s in the banks of %s\n", eventPath.c_str(), folder.c_str());
    } else {
        bool oneshot = false;
        description->IsOneshot(&oneshot);
        const double seconds = argc > 3 ? std::atof(argv[3]) : (oneshot ? 10.0 : 3.0);
        const std::vector<float> mix = Play(*system, *description, seconds);
        if (!SoundFile::Write(outputPath, mix, 2, kMixRate, SoundFile::kFloatWav)) {
            std::fprintf(stderr, "Cannot write %s\n", outputPath.c_str());
        } else {
            std::printf("%s: %.2f s written to %s\n", eventPath.c_str(),
                        static_cast<double>(mix.size()) / 2 / kMixRate, outputPath.c_str());
            status = 0;
        }
    }
    system->Release();
    return status;
}
