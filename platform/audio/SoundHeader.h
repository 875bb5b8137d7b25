#pragma once

#include <string>

namespace AudioStudio {

// The rate figures of a WAV, RF64, AIFF or FLAC header as the file writes them. libsndfile converts
// them before anyone sees them (an AIFF rate of 0 comes out as 1 Hz, one that is not a number as
// 67108864 Hz, 1e30 as 800000000 Hz), refuses a FLAC rate of 0 only as an incomplete format, and
// does not compare a WAV's sample rate with its byte rate.
class SoundHeader {
public:
    // Reads the format chunk (FLAC: the stream information) of the file at path. False when the
    // file is of another kind, or when its format chunk cannot be found before its sample data.
    bool Read(const std::string& path);

    // As written: AIFF stores an 80-bit float, which may be 0, infinite or not a number.
    double SampleRate() const { return sampleRate; }
    // WAV and RF64 only (0 for the others): bytes a second and bytes a frame.
    long long ByteRate() const { return byteRate; }
    int BlockAlign() const { return blockAlign; }

private:
    double sampleRate = 0;
    long long byteRate = 0;
    int blockAlign = 0;
};

}  // namespace AudioStudio
