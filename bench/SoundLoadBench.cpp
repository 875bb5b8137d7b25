// Decoding sounds as the audio studio does at bank load: libsndfile decodes, libsoxr converts to
// the 48 kHz mix rate.
//
// One minute of 44.1 kHz stereo (16-bit WAV) decoded and converted, the same minute recorded at
// 48 kHz (decoded, nothing to convert), beside a plain copy of its samples as floats: the ratio is
// what decoding and conversion cost over touching the samples once. Beside it, sox (the Debian
// package) converting the same file at the same quality (its high-quality rate, as libsoxr's) to
// 32-bit floats, run as a program: its time includes starting the process. Target: decoding and
// converting take at most 1.2 times sox's conversion. Loading every shipped sound
// through the banks, as the game does at start, beside reading the same files' bytes. Target: the
// shipped sounds load in under a second.
//
// Start-up with many distinct sounds: a bank naming 500 or 2,000 files of 10 ms each, its sample
// data loaded as the game does at start, beside reading the same files' bytes. Each file is looked
// up once, so the load grows with the count of files as the reading does. Target: four times the
// files take at most five times as long, and the load stays within 20 times the reading.
//
// Memory: the peak of the process's resident memory while a five-minute 44.1 kHz stereo loop
// loads, above what it held before, beside the size of the decoded sound (its baseline: no load
// can take less). Target: the peak is at most 1.3 times the decoded sound.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundFile.h"
#include "platform/audio/System.h"

namespace {

using namespace AudioStudio;

constexpr int kSeconds = 60;
constexpr int kLoopSeconds = 300;
constexpr int kSourceRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Two unrelated tones and a little noise, so neither side compresses or repeats trivially.
std::vector<float> Tones(int seconds, int rate) {
    std::vector<float> samples(static_cast<std::size_t>(seconds) * rate * 2);
    unsigned noise = 1;
    for (std::size_t frame = 0; frame < samples.size() / 2; ++frame) {
        noise = noise * 1664525u + 1013904223u;
        const double time = static_cast<double>(frame) / rate;
        const float jitter = static_cast<float>(noise >> 16) / 65536.0f * 0.05f;
        samples[frame * 2] = static_cast<float>(0.4 * std::sin(2 * kPi * 440 * time)) + jitter;
        samples[frame * 2 + 1] = static_cast<float>(0.4 * std::sin(2 * kPi * 1234 * time)) - jitter;
    }
    return samples;
}

// The tones written into the temporary directory, once per benchmark.
std::string TonesFile(int seconds, int rate) {
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("wyrm-bench-" + std::to_string(seconds) + "s-" + std::to_string(rate) + ".wav"))
            .string();
    SoundFile::Write(path, Tones(seconds, rate), 2, rate);
    return path;
}

std::string MinuteFile(int rate) {
    return TonesFile(kSeconds, rate);
}

// The minute at the rate given as the argument: at 44.1 kHz decoded and converted, at 48 kHz only
// decoded.
void DecodeMinute(benchmark::State& state) {
    const std::string path = MinuteFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Sound sound;
        std::string error;
        benchmark::DoNotOptimize(sound.Load(path, error));
        benchmark::DoNotOptimize(sound.Samples().data());
    }
}

// Reference: sox converts the same 44.1 kHz minute to 48 kHz floats at its high quality.
void SoxConvertMinute(benchmark::State& state) {
    const std::string command = "sox -q " + MinuteFile(kSourceRate) +
                                " -e floating-point -b 32 -t raw /dev/null rate -h " +
                                std::to_string(kMixRate);
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("sox is not installed (scripts/setup.sh installs it)");
            break;
        }
    }
}

// Baseline: the minute's 44.1 kHz samples copied once as floats.
void CopyMinuteBaseline(benchmark::State& state) {
    const std::vector<float> samples = Tones(kSeconds, kSourceRate);
    for (auto _ : state) {
        std::vector<float> copy(samples);
        benchmark::DoNotOptimize(copy.data());
    }
}

// A figure of the process's status in bytes: "VmRSS" (resident now) or "VmHWM" (the peak of it).
double StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, field.size() + 1, field + ":") == 0) {
            return std::stod(line.substr(field.size() + 1)) * 1024.0;
        }
    }
    return 0.0;
}

// Loads the five-minute loop as the studio does and reports the peak of resident memory while it
// loads, above what the process held before (Linux resets the peak on writing 5 to clear_refs),
// beside the decoded sound.
void LoopPeakMemory(benchmark::State& state) {
    const std::string path = TonesFile(kLoopSeconds, kSourceRate);
    double peak = 0.0;
    double decoded = 0.0;
    for (auto _ : state) {
        if (!(std::ofstream("/proc/self/clear_refs") << "5")) {
            state.SkipWithError("the peak of resident memory cannot be reset here");
            break;
        }
        const double before = StatusBytes("VmRSS");
        Sound sound;
        std::string error;
        benchmark::DoNotOptimize(sound.Load(path, error));
        peak = std::max(peak, StatusBytes("VmHWM") - before);
        decoded = static_cast<double>(sound.Bytes());
    }
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["decoded_MB"] = decoded / 1e6;
    state.counters["peak_over_decoded"] = decoded > 0 ? peak / decoded : 0.0;
}

std::vector<std::string> ShippedFiles(const char* folder, const char* extension = nullptr) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (extension == nullptr || entry.path().extension() == extension) {
            files.push_back(entry.path().generic_string());
        }
    }
    return files;
}

void LoadShippedSounds(benchmark::State& state) {
    const std::vector<std::string> banks = ShippedFiles("assets/SFX", ".bank");
    for (auto _ : state) {
        System* system = nullptr;
        System::Create(&system);
        system->Initialize(64, OutputMode::Null);
        for (const std::string& path : banks) {
            Bank* bank = nullptr;
            if (system->LoadBankFile(path, &bank) == Result::Ok) bank->LoadSampleData();
        }
        system->Release();
    }
}

void ReadFiles(const std::vector<std::string>& files) {
    for (const std::string& path : files) {
        std::ifstream file(path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                      std::istreambuf_iterator<char>()};
        benchmark::DoNotOptimize(bytes.data());
    }
}

// Baseline: the bytes of every shipped sound file read into memory.
void ReadShippedSoundFilesBaseline(benchmark::State& state) {
    const std::vector<std::string> files = ShippedFiles("assets/SFX/Sounds");
    for (auto _ : state) ReadFiles(files);
}

// A folder of count distinct 10 ms sounds and a bank that names each, made once per count.
std::string ManySoundsBank(int count) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("wyrm-bench-sounds-" + std::to_string(count));
    const std::string bank = (folder / "Many.bank").string();
    if (std::filesystem::exists(bank)) return bank;
    std::filesystem::create_directories(folder);
    const std::vector<float> tones = Tones(1, kMixRate);
    const std::vector<float> tenMs(tones.begin(), tones.begin() + kMixRate / 100 * 2);
    std::string events;
    for (int index = 0; index < count; ++index) {
        const std::string name = "sound" + std::to_string(index) + ".wav";
        SoundFile::Write((folder / name).string(), tenMs, 2, kMixRate);
        char id[40];
        std::snprintf(id, sizeof id, "{00000000-0000-0000-0000-%012d}", index + 1);
        events += std::string(index == 0 ? "" : ",") + R"({"id": ")" + id + R"(", "sound": ")" +
                  name + R"("})";
    }
    std::ofstream(bank) << R"({"events": [)" << events << "]}";
    return bank;
}

void LoadManySounds(benchmark::State& state) {
    const std::string bank = ManySoundsBank(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        System* system = nullptr;
        System::Create(&system);
        system->Initialize(64, OutputMode::Null);
        Bank* loaded = nullptr;
        if (system->LoadBankFile(bank, &loaded) == Result::Ok) loaded->LoadSampleData();
        system->Release();
    }
}

// Baseline: the bytes of the same files read into memory.
void ReadManySoundFilesBaseline(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::path(ManySoundsBank(static_cast<int>(state.range(0)))).parent_path();
    const std::vector<std::string> files = ShippedFiles(folder.c_str(), ".wav");
    for (auto _ : state) ReadFiles(files);
}

}  // namespace

BENCHMARK(DecodeMinute)
    ->Arg(kSourceRate)
    ->Arg(kMixRate)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SoxConvertMinute)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyMinuteBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(LoopPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LoadShippedSounds)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadShippedSoundFilesBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadManySounds)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadManySoundFilesBaseline)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
