#pragma once

#include <sndfile.h>

#include <memory>
#include <string>
#include <vector>

namespace AudioStudio {

// One sound file read through libsndfile: every container and encoding it knows (WAV of any common
// depth and float, FLAC, Ogg Vorbis and the rest), told apart by their content, not their name.
// Also writes files in any of those forms, for the audio probe and for tests.
class SoundFile {
public:
    SoundFile();
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // Opens a file for reading and reads its header. False, with the reason in error, when the
    // file is missing or no format recognises it.
    bool Open(const std::string& path, std::string& error);

    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }

    // Decodes the rest of the open file (call it once) into interleaved floats. The mixer is
    // stereo: a mono file stays mono and beyond two channels only the first two are kept, so the
    // result holds min(Channels(), 2) samples per frame. Integer samples come scaled to [-1, 1],
    // float samples as stored except that non-finite ones become silence. A file that decodes to
    // more than maxFrames frames (a compressed file can hold far more than its size suggests) is
    // refused: false, samples emptied and the reason in error. A stream damaged part-way keeps what
    // decoded before the damage.
    bool ReadAll(long long maxFrames, std::vector<float>& samples, std::string& error);

    static constexpr int kPcm16Wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

    // Writes interleaved float samples in a libsndfile format (major type | subtype, the
    // SF_FORMAT_* codes); integer subtypes saturate at -1 and 1. False when the format does not
    // take these channels and rate, or the file cannot be written completely.
    static bool Write(const std::string& path, const std::vector<float>& samples, int channels,
                      int sampleRate, int format = kPcm16Wav);

private:
    struct Close {
        void operator()(SNDFILE* file) const;
    };

    std::unique_ptr<SNDFILE, Close> file;
    int channels = 0;
    int sampleRate = 0;
};

}  // namespace AudioStudio
