#pragma once

// A temporary bank folder with generated tones, and what tests need to measure a null output.

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/SoundFile.h"
#include "platform/audio/System.h"

namespace AudioStudioTest {

inline std::filesystem::path MakeTempFolder(const std::string& name) {
    const auto folder =
        std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A constant-level square wave in a mono file, 16-bit WAV unless another libsndfile format is
// named: its RMS equals its amplitude, so a test can read gains straight off the mix.
inline void WriteTone(const std::filesystem::path& path, double seconds, float amplitude,
                      int sampleRate = 48000, int format = AudioStudio::SoundFile::kPcm16Wav) {
    const int frames = static_cast<int>(seconds * sampleRate);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int frame = 0; frame < frames; ++frame) {
        samples[static_cast<std::size_t>(frame)] = (frame / 24) % 2 == 0 ? amplitude : -amplitude;
    }
    AudioStudio::SoundFile::Write(path.string(), samples, 1, sampleRate, format);
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline float Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float sample : samples) sum += static_cast<double>(sample) * sample;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

inline std::vector<float> Render(AudioStudio::System& system, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    system.Render(out.data(), frames);
    return out;
}

}  // namespace AudioStudioTest
