#pragma once

// A temporary bank folder with generated tones, and what tests need to measure a null output.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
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

inline void MakeFifo(const std::filesystem::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// Runs load, which is given named pipes among its files, and answers whether it finished within
// the deadline. A load that opens a pipe waits for a writer for ever: past the deadline each pipe
// is given writers that close at once (an end of file) until the load returns, so the test ends
// either way.
template <typename Load>
bool FinishesBesideFifos(const std::vector<std::filesystem::path>& fifos, Load load) {
    auto done = std::async(std::launch::async, load);
    const bool finished = done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        for (const std::filesystem::path& fifo : fifos) {
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
    }
    done.get();
    return finished;
}

inline std::vector<float> Render(AudioStudio::System& system, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    system.Render(out.data(), frames);
    return out;
}

}  // namespace AudioStudioTest
