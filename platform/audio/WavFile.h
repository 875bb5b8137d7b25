#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AudioStudio {

// Interleaved 16-bit samples as a file stores them.
struct PcmData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// RIFF/WAVE files holding uncompressed 16-bit PCM, the one WAV form the studio reads and writes.
class WavFile {
public:
    // Fills pcm from the bytes of a whole file. On failure answers false and says why in error.
    static bool Parse(const std::vector<std::uint8_t>& bytes, PcmData& pcm, std::string& error);

    // Writes interleaved float samples (clamped to [-1, 1]) as 16-bit PCM. False when the file
    // cannot be written completely.
    static bool Write(const std::string& path, const std::vector<float>& samples, int channels,
                      int sampleRate);
};

}  // namespace AudioStudio
