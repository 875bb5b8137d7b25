#pragma once

#include <sndfile.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/FileRange.h"

namespace AudioStudio {

// One sound file read through libsndfile: every container and encoding it knows (WAV of any common
// depth and float, FLAC, Ogg Vorbis and the rest), told apart by their content, not their name. A
// chained Ogg file (streams one after another) reads as one sound, its streams in order. Also
// writes files in any of those forms, for the audio probe and for tests.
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
    // file is missing or not a regular file (a named pipe would block the read for ever), no
    // format recognises it, or its header shows it cannot play: more than
    // kMostChannels channels, a sample rate of 0 or not a number, no samples, a length that
    // cannot be read (an Ogg stream cut before its end), or chained streams that differ in rate or
    // channels.
    bool Open(const std::string& path, std::string& error);
    // Empty, or what an open file gets wrong that still lets it play: a sample rate that its own
    // byte rate contradicts, Ogg streams interleaved beside the one that plays.
    const std::string& Warning() const { return warning; }

    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    // The sample rate as the header writes it, where libsndfile reads it as another (an AIFF rate
    // of 1e30 as 800000000 Hz); SampleRate() for the other forms.
    double HeaderSampleRate() const { return headerSampleRate > 0 ? headerSampleRate : sampleRate; }
    // The mixer is stereo: a mono file stays mono and beyond two channels only the first two are
    // kept, so Read gives min(Channels(), 2) samples per frame.
    int KeptChannels() const { return channels < 2 ? channels : 2; }
    // The frames the file holds, known before decoding.
    long long Frames() const { return frames; }
    // The frames its header promises. libsndfile cuts a data chunk that runs past the end of the
    // file down to what is there and notes the claimed size in its log; that claim counts here,
    // so a file cut short, even inside its last frame, claims more frames than it holds. A data
    // size of 0xFFFFFFFF claims nothing: streaming writers leave it so when they do not know the
    // length.
    long long ClaimedFrames() const { return claimedFrames; }

    // Decodes up to count frames of the open file into out (KeptChannels() floats per frame) and
    // answers how many it decoded: 0 at the end, or where the stream is damaged. A chain's next
    // stream follows where the last one ended whole. Integer samples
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

    // Opens the whole file, or one stream of a chain, and checks its header.
    bool OpenLink(std::size_t index, SF_INFO& info, std::string& error);
    // Opens every stream of a chain in turn to add up their frames, then the first again.
    bool OpenChain(std::string& error);
    bool CheckHeaderRates(const std::string& path, std::string& error);
    void AddWarning(const std::string& text);
    long long ReadLink(float* out, long long count);
    std::string Log() const;
    long long FramesClaimedByLog(const SF_INFO& info) const;

    std::string path;
    // The streams of a chained Ogg file and their frames; empty for any other file.
    std::vector<FileRange::Span> links;
    std::vector<long long> linkFrames;
    std::size_t link = 0;
    long long readInLink = 0;
    // Declared before the handle, which reads through it.
    std::unique_ptr<FileRange> range;
    std::unique_ptr<SNDFILE, Close> file;
    int channels = 0;
    int sampleRate = 0;
    long long frames = 0;
    long long claimedFrames = 0;
    // What the header says that the file's own sample rate or byte rate contradicts.
    std::string warning;
    double headerSampleRate = 0;
    long long headerByteRate = 0;
    int headerBlockAlign = 0;
    // Whole frames of every channel, for files with more channels than are kept.
    std::vector<float> wideFrames;
};

}  // namespace AudioStudio
