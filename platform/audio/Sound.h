#pragma once

#include <cstddef>
#include <limits>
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
// storage sized from its header, so loading holds one copy of the samples and a few blocks.
//
// One copy serves a sound played once and played as a loop. Converted as a loop, a sound's end
// runs on into its start so that it turns without a click; that differs from the sound played
// once only near its ends, within the resampler's filter. A sound at another rate therefore also
// keeps its loop seam: its first and last 4096 source frames or so (a tenth of a second at
// 44.1 kHz) converted as a loop, or the whole loop when the sound is shorter than four times that.
class Sound {
public:
    // What all decoded sounds together may take, and what those loaded already take.
    struct Budget {
        std::size_t bytes = std::numeric_limits<std::size_t>::max();
        std::size_t taken = 0;
    };

    // Replaces the samples with the decoded file. On failure the sound is left empty, false is
    // answered and message says what was wrong: a file that cannot be read, a sample rate out of
    // range or a damaged header (naming the figure the header holds), more than
    // kLargestSoundBytes once decoded, more than the budget has left, or a decode that ends more
    // than kTolerableLossMs before the length its header gives. On success message is empty, or
    // warns of what the file gets wrong: how much of the end a file cut short has lost, a sample
    // rate its header's byte rate contradicts, Ogg streams interleaved beside the one played.
    bool Load(const std::string& path, std::string& message, const Budget& budget);
    // Within no budget but the limit for one sound.
    bool Load(const std::string& path, std::string& message);

    // The sound played once: two floats (left, right) per frame.
    const std::vector<float>& Samples() const { return samples; }
    // Frames in one pass of the sound, played once or as a loop (the two may differ by a frame).
    std::size_t FrameCount(bool loops = false) const {
        return loops ? loopFrames : samples.size() / 2;
    }
    // The left and right samples of a frame below FrameCount(loops).
    const float* Frame(std::size_t frame, bool loops) const;
    // What the samples and the loop seam take.
    std::size_t Bytes() const;

private:
    std::vector<float> samples;
    // The loop's first and last frames where they differ from the samples; empty at the mix rate.
    std::vector<float> loopStart;
    std::vector<float> loopEnd;
    std::size_t loopFrames = 0;
};

}  // namespace AudioStudio
