#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace AudioStudio {

// The mixer's sample rate; every sound is converted to it when it is decoded.
inline constexpr int kMixRate = 48000;

// The most a sound may take once decoded: ten minutes of stereo floats at the mix rate (230.4 MB),
// longer than any music track a level plays. It is checked against the file's header before
// anything is decoded, since a few kilobytes of FLAC can hold hours of silence.
inline constexpr std::size_t kLargestSoundBytes = std::size_t{600} * kMixRate * 2 * sizeof(float);

// A file that ends no more than this short of the length its header gives has lost a few
// milliseconds at its end: it is kept, with a warning.
inline constexpr int kTolerableLossMs = 10;

// A sound decoded once at load into the mixer's own form: interleaved stereo floats at kMixRate.
// Reads whatever libsndfile reads (WAV of any common depth and float, FLAC, Ogg Vorbis, ...); a
// sound at another rate is converted by libsoxr's high-quality resampler, one at the mix rate is
// kept sample for sample. The file is decoded and converted a block at a time straight into
// storage sized from its header, so loading holds one copy of the samples (a loop at another rate
// also holds its source while it is converted).
class Sound {
public:
    // Replaces the samples with the decoded file. A sound that loops is converted as a loop, its
    // end running on into its start, so that it turns without a click. On failure the sound is
    // left empty, false is answered and message says what was wrong: a file that cannot be read,
    // a rate out of range, a damaged header, more than kLargestSoundBytes once decoded, or a
    // decode that ends more than kTolerableLossMs before the length its header gives. On success
    // message is empty, or warns of what the file gets wrong: how much of the end a file cut short
    // has lost, a sample rate its header's byte rate contradicts.
    bool Load(const std::string& path, std::string& message, bool loops = false);

    // Two floats (left, right) per frame.
    const std::vector<float>& Samples() const { return samples; }
    std::size_t FrameCount() const { return samples.size() / 2; }

private:
    std::vector<float> samples;
};

}  // namespace AudioStudio
