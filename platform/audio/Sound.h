#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace AudioStudio {

// The mixer's sample rate; every sound is converted to it when it is decoded.
inline constexpr int kMixRate = 48000;

// A sound decoded once at load into the mixer's own form: interleaved stereo floats at kMixRate.
// Reads 16-bit PCM WAV and Ogg Vorbis files, told apart by their content, not their extension.
class Sound {
public:
    // Replaces the samples with the decoded file. On failure the sound is left empty, false is
    // answered and error says what was wrong.
    bool Load(const std::string& path, std::string& error);

    // Two floats (left, right) per frame.
    const std::vector<float>& Samples() const { return samples; }
    std::size_t FrameCount() const { return samples.size() / 2; }

private:
    std::vector<float> samples;
};

}  // namespace AudioStudio
