#include "platform/audio/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <utility>

#include "platform/audio/RateConverter.h"
#include "platform/audio/SoundFile.h"

namespace AudioStudio {

namespace {

// Converting a rate far below the mix rate multiplies the frames: a file claiming 1 Hz would ask
// for 48000 times its size.
constexpr int kLowestRate = 4000;
constexpr int kHighestRate = 192000;

// Frames decoded and converted at a time: large enough to keep the calls few, small enough to stay
// in the cache between decoding and converting.
constexpr long long kBlockFrames = 16384;

// The resampler takes the sound as silence before and after it: a loop converted that way fades
// out and back in at its seam and clicks at every turn. A loop is converted between margins of
// itself (its end before it, its start after it), and only the middle is kept. The margin
// outreaches the resampler's filter at every rate, and its converted length is a whole number of
// frames, so the middle starts exactly on a frame.
constexpr std::size_t kLoopMarginFrames = 4096;

double ConvertedFrames(long long frames, int rate) {
    return std::ceil(static_cast<double>(frames) * kMixRate / rate);
}

// Appends mono or stereo frames to the stereo samples, dropping the first skip frames and keeping
// at most keep of those after them.
struct StereoSink {
    std::vector<float>& samples;
    std::size_t skip = 0;
    std::size_t keep = std::numeric_limits<std::size_t>::max();

    void Append(const float* in, std::size_t frames, int channels) {
        const std::size_t skipped = std::min(skip, frames);
        skip -= skipped;
        in += skipped * static_cast<std::size_t>(channels);
        frames = std::min(frames - skipped, keep);
        keep -= frames;
        if (channels == 2) {
            samples.insert(samples.end(), in, in + frames * 2);
            return;
        }
        for (std::size_t frame = 0; frame < frames; ++frame) {
            samples.push_back(in[frame]);
            samples.push_back(in[frame]);
        }
    }
};

// Converts frames of the source, starting at a frame and wrapping round its end as often as
// needed, and hands what comes out to the sink.
bool ConvertWrapped(const std::vector<float>& source, int channels, std::size_t start,
                    std::size_t count, RateConverter& converter, StereoSink& sink,
                    std::string& error) {
    const auto width = static_cast<std::size_t>(channels);
    const std::size_t frames = source.size() / width;
    std::vector<float> converted;
    while (count > 0) {
        const std::size_t piece = std::min(count, frames - start);
        if (!converter.Convert(source.data() + start * width, piece, converted, error))
            return false;
        sink.Append(converted.data(), converted.size() / width, channels);
        count -= piece;
        start = 0;
    }
    return true;
}

// A loop at another rate: the whole source is read, then converted between margins of itself.
bool DecodeLoop(SoundFile& file, StereoSink& sink, long long& decoded, std::string& error) {
    const int channels = file.KeptChannels();
    const int rate = file.SampleRate();
    std::vector<float> source(static_cast<std::size_t>(file.Frames()) * channels);
    decoded = file.Read(source.data(), file.Frames());
    const auto frames = static_cast<std::size_t>(decoded);
    source.resize(frames * static_cast<std::size_t>(channels));
    if (frames == 0) return true;
    const auto wholeFrameStep = static_cast<std::size_t>(rate / std::gcd(rate, kMixRate));
    const std::size_t margin =
        (kLoopMarginFrames + wholeFrameStep - 1) / wholeFrameStep * wholeFrameStep;
    sink.skip = margin * kMixRate / static_cast<std::size_t>(rate);
    sink.keep =
        static_cast<std::size_t>(std::llround(static_cast<double>(frames) * kMixRate / rate));
    RateConverter converter(rate, channels);
    std::vector<float> rest;
    if (!ConvertWrapped(source, channels, (frames - margin % frames) % frames, frames + 2 * margin,
                        converter, sink, error) ||
        !converter.Finish(rest, error)) {
        return false;
    }
    sink.Append(rest.data(), rest.size() / static_cast<std::size_t>(channels), channels);
    return true;
}

// Every other sound: decoded a block at a time, each block converted before the next is read.
bool DecodeStream(SoundFile& file, StereoSink& sink, long long& decoded, std::string& error) {
    const int channels = file.KeptChannels();
    const int rate = file.SampleRate();
    std::unique_ptr<RateConverter> converter;
    if (rate != kMixRate) converter = std::make_unique<RateConverter>(rate, channels);
    std::vector<float> block(static_cast<std::size_t>(kBlockFrames) * channels);
    std::vector<float> converted;
    decoded = 0;
    for (long long read; (read = file.Read(block.data(), kBlockFrames)) > 0;) {
        decoded += read;
        if (decoded > file.Frames()) {
            error = "it decodes to more frames than its header gives";
            return false;
        }
        if (!converter) {
            sink.Append(block.data(), static_cast<std::size_t>(read), channels);
            continue;
        }
        if (!converter->Convert(block.data(), static_cast<std::size_t>(read), converted, error)) {
            return false;
        }
        sink.Append(converted.data(), converted.size() / channels, channels);
    }
    if (converter) {
        if (!converter->Finish(converted, error)) return false;
        sink.Append(converted.data(), converted.size() / channels, channels);
    }
    return true;
}

std::string Megabytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    return text;
}

// The storage the decoded sound takes, known from the header before anything is decoded.
bool FitsInMemory(const SoundFile& file, bool wraps, std::string& error) {
    double bytes = ConvertedFrames(file.Frames(), file.SampleRate()) * 2 * sizeof(float);
    if (wraps) bytes += static_cast<double>(file.Frames()) * file.KeptChannels() * sizeof(float);
    if (bytes <= static_cast<double>(kLargestSoundBytes)) return true;
    error = "it would take " + Megabytes(bytes) + " once decoded, over the limit of " +
            Megabytes(static_cast<double>(kLargestSoundBytes));
    return false;
}

// A decode that stops short of the header's length: a few milliseconds lost at the end are
// reported and kept, anything more refused.
bool IsComplete(const SoundFile& file, long long decoded, std::string& message) {
    const long long lost = file.ClaimedFrames() - decoded;
    if (lost <= 0) return true;
    const std::string reason = file.DecodeError();
    message = "it decodes " + std::to_string(decoded) + " of the " +
              std::to_string(file.ClaimedFrames()) + " frames its header gives" +
              (reason.empty() ? "" : " (" + reason + ")");
    const long long tolerable = static_cast<long long>(file.SampleRate()) * kTolerableLossMs / 1000;
    if (decoded > 0 && lost <= tolerable) {
        // Tenths of a millisecond; below one tenth (a frame or two), two figures, so the loss
        // does not read as nothing.
        const double ms = static_cast<double>(lost) * 1000.0 / file.SampleRate();
        char lostMs[32];
        std::snprintf(lostMs, sizeof lostMs, ms < 0.1 ? "%.2g" : "%.1f", ms);
        message += ": the last " + std::string(lostMs) + " ms are missing";
        return true;
    }
    message += ": the file is cut short or damaged";
    return false;
}

// Decodes the open file into samples; false, with the reason in message, when it cannot play.
bool Decode(SoundFile& file, bool loops, std::vector<float>& samples, std::string& message) {
    const int rate = file.SampleRate();
    if (rate < kLowestRate || rate > kHighestRate) {
        message = "sample rate " + std::to_string(rate) + " Hz is out of range";
        return false;
    }
    const bool wraps = loops && rate != kMixRate;
    if (!FitsInMemory(file, wraps, message)) return false;
    std::vector<float> decodedSamples;
    decodedSamples.reserve((static_cast<std::size_t>(ConvertedFrames(file.Frames(), rate)) + 2) *
                           2);
    StereoSink sink{decodedSamples};
    long long decoded = 0;
    const bool read = wraps ? DecodeLoop(file, sink, decoded, message)
                            : DecodeStream(file, sink, decoded, message);
    if (!read || !IsComplete(file, decoded, message)) return false;
    samples = std::move(decodedSamples);
    return true;
}

}  // namespace

bool Sound::Load(const std::string& path, std::string& message, bool loops) {
    samples.clear();
    samples.shrink_to_fit();
    message.clear();
    SoundFile file;
    if (!file.Open(path, message)) return false;
    const bool loaded = Decode(file, loops, samples, message);
    if (!file.Warning().empty()) {
        message = file.Warning() + (message.empty() ? "" : "; " + message);
    }
    return loaded;
}

}  // namespace AudioStudio
