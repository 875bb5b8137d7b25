#include "platform/audio/SoundFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace AudioStudio {

namespace {

// Samples per read, whatever the channel count: libsndfile takes up to 1024 channels.
constexpr std::size_t kChunkSamples = 1 << 16;

void KeepFirstTwoChannels(const std::vector<float>& chunk, sf_count_t frames, int channels,
                          std::vector<float>& samples) {
    const std::size_t first = samples.size();
    if (channels <= 2) {
        samples.insert(samples.end(), chunk.begin(),
                       chunk.begin() + static_cast<std::ptrdiff_t>(frames) * channels);
    } else {
        for (sf_count_t frame = 0; frame < frames; ++frame) {
            const auto left = chunk.begin() + static_cast<std::ptrdiff_t>(frame) * channels;
            samples.insert(samples.end(), left, left + 2);
        }
    }
    // A float file can hold NaN or infinity; the resampler would smear it over its whole filter.
    std::replace_if(
        samples.begin() + static_cast<std::ptrdiff_t>(first), samples.end(),
        [](float sample) { return !std::isfinite(sample); }, 0.0f);
}

}  // namespace

void SoundFile::Close::operator()(SNDFILE* handle) const {
    sf_close(handle);
}

SoundFile::SoundFile() = default;
SoundFile::~SoundFile() = default;

bool SoundFile::Open(const std::string& path, std::string& error) {
    SF_INFO info{};
    file.reset(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        // A failed open leaves its reason in libsndfile's one global message: sounds are loaded
        // on one thread at a time.
        error = std::string("not a readable sound file (") + sf_strerror(nullptr) + ")";
        return false;
    }
    channels = info.channels;
    sampleRate = info.samplerate;
    return true;
}

bool SoundFile::ReadAll(long long maxFrames, std::vector<float>& samples, std::string& error) {
    samples.clear();
    if (!file || channels < 1) {
        error = "no sound file is open";
        return false;
    }
    const sf_count_t chunkFrames =
        std::max<sf_count_t>(1, static_cast<sf_count_t>(kChunkSamples) / channels);
    std::vector<float> chunk(static_cast<std::size_t>(chunkFrames) * channels);
    long long frames = 0;
    for (;;) {
        const sf_count_t read = sf_readf_float(file.get(), chunk.data(), chunkFrames);
        if (read <= 0) return true;
        frames += read;
        if (frames > maxFrames) {
            samples.clear();
            samples.shrink_to_fit();
            error = "decodes to more than " + std::to_string(maxFrames) + " frames";
            return false;
        }
        KeepFirstTwoChannels(chunk, read, channels, samples);
    }
}

bool SoundFile::Write(const std::string& path, const std::vector<float>& samples, int channels,
                      int sampleRate, int format) {
    if (channels < 1) return false;
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* handle = sf_open(path.c_str(), SFM_WRITE, &info);
    if (handle == nullptr) return false;
    sf_command(handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    const bool written = sf_writef_float(handle, samples.data(), frames) == frames;
    return sf_close(handle) == 0 && written;
}

}  // namespace AudioStudio
