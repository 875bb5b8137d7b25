#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace AudioStudio {

// The mixer's sample rate; every sound is converted to it when it is decoded.
inline constexpr int kMixRate = 48000;

// A sound decoded once at load into the mixer's own form: interleaved stereo floats at kMixRate.
// Reads whatever libsndfile reads (WAV of any common depth and float, FLAC, Ogg Vorbis, ...); a
// sound at another rate is converted by libsoxr's high-quality resampler, one at the mix rate is
// kept sample for sample.
class Sound {
public:
    // Replaces the samples with the decoded file. A sound that loops is converted as a loop, its
    // end running on into its start, so that it turns without a click. On failure the sound is
    // left empty, false is answered and error says what was wrong.
    bool Load(const std::string& path, std::string& error, bool loops = false);

    // Two floats (left, right) per frame.
    const std::vector<float>& Samples() const { return samples; }
    std::size_t FrameCount() const { return samples.size() / 2; }

private:
    std::vector<float> samples;
};

}  // namespace AudioStudio
