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
    // Game sounds are mono or stereo; surround files go up to 7.1. A header claiming more is
    // damaged: read as that many channels its data would play as noise.
    static constexpr int kMostChannels = 8;

    SoundFile();
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // Opens a file for reading and reads its header. False, with the reason in error, when the
    // file is missing, no format recognises it, or its header shows it cannot play: more than
    // kMostChannels channels, no samples, or a length that cannot be read (an Ogg stream cut
    // before its end).
    bool Open(const std::string& path, std::string& error);

    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    // The mixer is stereo: a mono file stays mono and beyond two channels only the first two are
    // kept, so Read gives min(Channels(), 2) samples per frame.
    int KeptChannels() const { return channels < 2 ? channels : 2; }
    // The frames the file holds, known before decoding.
    long long Frames() const { return frames; }
    // The frames its header promises. libsndfile cuts a data chunk that runs past the end of the
    // file down to what is there and notes the claimed size in its log; that claim counts here,
    // so a file cut short claims more frames than it holds.
    long long ClaimedFrames() const { return claimedFrames; }

    // Decodes up to count frames of the open file into out (KeptChannels() floats per frame) and
    // answers how many it decoded: 0 at the end, or where the stream is damaged. Integer samples
    // come scaled to [-1, 1], float samples as stored except that non-finite ones become silence.
    long long Read(float* out, long long count);
    // Empty, or what made decoding stop early: libsndfile's error and the last line of its log.
    std::string DecodeError() const;

    static constexpr int kPcm16Wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    static constexpr int kFloatWav = SF_FORMAT_WAV | SF_FORMAT_FLOAT;

    // Writes interleaved float samples in a libsndfile format (major type | subtype, the
    // SF_FORMAT_* codes); integer subtypes saturate at -1 and 1. False when the format does not
    // take these channels and rate, or the file cannot be written completely.
    static bool Write(const std::string& path, const std::vector<float>& samples, int channels,
                      int sampleRate, int format = kPcm16Wav);

private:
    struct Close {
        void operator()(SNDFILE* file) const;
    };

    std::string Log() const;
    long long FramesClaimedByLog() const;

    std::unique_ptr<SNDFILE, Close> file;
    int channels = 0;
    int sampleRate = 0;
    long long frames = 0;
    long long claimedFrames = 0;
    // Whole frames of every channel, for files with more channels than are kept.
    std::vector<float> wideFrames;
};

}  // namespace AudioStudio
