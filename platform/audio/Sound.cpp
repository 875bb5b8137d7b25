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
// outreaches the resampler's filter at every rate.
constexpr std::size_t kLoopMarginFrames = 4096;

double ConvertedFrames(long long frames, int rate) {
    return std::ceil(static_cast<double>(frames) * kMixRate / rate);
}

// The stretches of a source at one rate that its loop seam is converted from. Every length here is
// a whole number of steps, the fewest source frames that convert to a whole number of frames, so
// that what is kept of a conversion starts exactly on a frame.
struct LoopSeam {
    explicit LoopSeam(int rate)
        : step(static_cast<std::size_t>(rate / std::gcd(rate, kMixRate))),
          convertedStep(static_cast<std::size_t>(kMixRate / std::gcd(rate, kMixRate))),
          margin((kLoopMarginFrames + step - 1) / step * step),
          convertedMargin(margin / step * convertedStep) {}

    // The source frames kept from its start and its end while it is decoded.
    std::size_t HeadFrames() const { return 2 * margin; }
    std::size_t TailFrames() const { return 2 * margin + step; }
    // A source no longer than this is converted as a whole loop.
    std::size_t WholeLoopFrames() const { return HeadFrames() + TailFrames(); }
    // The frames the seam of a source of this length takes once converted.
    double ConvertedSeamFrames(long long frames, int rate) const {
        if (frames <= static_cast<long long>(WholeLoopFrames())) {
            return std::round(static_cast<double>(frames) * kMixRate / rate);
        }
        return 2.0 * static_cast<double>(convertedMargin);
    }

    std::size_t step;
    std::size_t convertedStep;
    std::size_t margin;
    std::size_t convertedMargin;
};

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

// The first and last frames of a source as it is decoded: all that converting it as a loop needs
// besides the conversion of it played once. While the source is no longer than both, they hold
// all of it.
struct SourceEdges {
    SourceEdges(int channels, const LoopSeam& seam)
        : width(static_cast<std::size_t>(channels)),
          headFrames(seam.HeadFrames()),
          tailFrames(seam.TailFrames()) {}

    std::size_t width;
    std::size_t headFrames;
    std::size_t tailFrames;
    std::vector<float> head;
    std::vector<float> tail;
    bool whole = true;

    void Add(const float* in, std::size_t frames) {
        const std::size_t toHead = std::min(frames, headFrames - head.size() / width);
        head.insert(head.end(), in, in + toHead * width);
        tail.insert(tail.end(), in + toHead * width, in + frames * width);
        if (tail.size() / width >= tailFrames + static_cast<std::size_t>(kBlockFrames)) KeepTail();
    }

    // Drops all but the last tailFrames of the tail.
    void KeepTail() {
        const std::size_t frames = tail.size() / width;
        if (frames <= tailFrames) return;
        tail.erase(tail.begin(),
                   tail.begin() + static_cast<std::ptrdiff_t>((frames - tailFrames) * width));
        whole = false;
    }
};

// Frames of a source fed to the converter one after another.
struct Piece {
    const float* frames;
    std::size_t count;
};

bool ConvertPieces(int rate, int channels, const std::vector<Piece>& pieces, StereoSink& sink,
                   std::string& error) {
    RateConverter converter(rate, channels);
    std::vector<float> converted;
    const auto width = static_cast<std::size_t>(channels);
    for (const Piece& piece : pieces) {
        if (!converter.Convert(piece.frames, piece.count, converted, error)) return false;
        sink.Append(converted.data(), converted.size() / width, channels);
    }
    if (!converter.Finish(converted, error)) return false;
    sink.Append(converted.data(), converted.size() / width, channels);
    return true;
}

// Count frames of the source from a frame on, wrapping round its end as often as needed.
std::vector<Piece> WrappedPieces(const std::vector<float>& source, std::size_t width,
                                 std::size_t start, std::size_t count) {
    const std::size_t frames = source.size() / width;
    std::vector<Piece> pieces;
    while (count > 0) {
        const std::size_t piece = std::min(count, frames - start);
        pieces.push_back({source.data() + start * width, piece});
        count -= piece;
        start = 0;
    }
    return pieces;
}

// The decoded sound before it replaces a Sound's own.
struct Decoded {
    std::vector<float> samples;
    std::vector<float> loopStart;
    std::vector<float> loopEnd;
    std::size_t loopFrames = 0;
};

// The loop's first and last frames, from the edges of a source of frames frames: a short source
// is converted whole between margins of itself; of a longer one, its first frames are converted
// after its last margin, and its last frames before its first margin.
bool ConvertLoopSeam(const SourceEdges& edges, std::size_t frames, int rate, int channels,
                     Decoded& decoded, std::string& error) {
    const LoopSeam seam(rate);
    const std::size_t width = edges.width;
    decoded.loopFrames =
        static_cast<std::size_t>(std::llround(static_cast<double>(frames) * kMixRate / rate));
    if (edges.whole) {
        std::vector<float> source = edges.head;
        source.insert(source.end(), edges.tail.begin(), edges.tail.end());
        StereoSink sink{decoded.loopStart, seam.convertedMargin, decoded.loopFrames};
        return ConvertPieces(rate, channels,
                             WrappedPieces(source, width, (frames - seam.margin % frames) % frames,
                                           frames + 2 * seam.margin),
                             sink, error);
    }
    const float* tailEnd = edges.tail.data() + edges.tail.size();
    StereoSink start{decoded.loopStart, seam.convertedMargin, seam.convertedMargin};
    if (!ConvertPieces(
            rate, channels,
            {{tailEnd - seam.margin * width, seam.margin}, {edges.head.data(), seam.HeadFrames()}},
            start, error)) {
        return false;
    }
    // From a whole step at least two margins before the end, which the tail still holds.
    const std::size_t from = (frames - 2 * seam.margin) / seam.step * seam.step;
    const std::size_t tailFirst = frames - edges.tail.size() / width;
    StereoSink end{
        decoded.loopEnd,
        decoded.loopFrames - seam.convertedMargin - from / seam.step * seam.convertedStep,
        seam.convertedMargin};
    return ConvertPieces(rate, channels,
                         {{edges.tail.data() + (from - tailFirst) * width, frames - from},
                          {edges.head.data(), seam.margin}},
                         end, error);
}

// Decodes the file a block at a time, each block converted before the next is read; edges, when
// given, keep what the loop seam is converted from.
bool DecodeStream(SoundFile& file, StereoSink& sink, SourceEdges* edges, long long& decoded,
                  std::string& error) {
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
        if (edges) edges->Add(block.data(), static_cast<std::size_t>(read));
        if (!converter) {
            sink.Append(block.data(), static_cast<std::size_t>(read), channels);
            continue;
        }
        if (!converter->Convert(block.data(), static_cast<std::size_t>(read), converted, error)) {
            return false;
        }
        sink.Append(converted.data(), converted.size() / channels, channels);
    }
    if (edges) edges->KeepTail();
    if (converter) {
        if (!converter->Finish(converted, error)) return false;
        sink.Append(converted.data(), converted.size() / channels, channels);
    }
    return true;
}

std::string Megabytes(double bytes, int decimals = 1) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f MB", decimals, bytes / 1e6);
    return text;
}

// A size that is refused beside the one it passes, in megabytes with the fewest decimals (one at
// least) that tell them apart, down to the byte: eight bytes over 51.2 MB must not read as
// "51.2 MB, more than the 51.2 MB left". The decimals chosen, for any further figure of the line.
struct SizesApart {
    std::string larger;
    std::string smaller;
    int decimals;
};

SizesApart MegabytesApart(double larger, double smaller) {
    constexpr int kByteDecimals = 6;
    for (int decimals = 1;; ++decimals) {
        SizesApart apart{Megabytes(larger, decimals), Megabytes(smaller, decimals), decimals};
        if (apart.larger != apart.smaller || decimals == kByteDecimals) return apart;
    }
}

// The storage the decoded sound takes, known from the header before anything is decoded: the
// samples within the limit for one sound, and with the loop seam within what the budget has left.
bool FitsInMemory(const SoundFile& file, const Sound::Budget& budget, std::string& error) {
    const int rate = file.SampleRate();
    constexpr double kFrameBytes = 2 * sizeof(float);
    const double sampleBytes = ConvertedFrames(file.Frames(), rate) * kFrameBytes;
    if (sampleBytes > static_cast<double>(kLargestSoundBytes)) {
        const SizesApart apart =
            MegabytesApart(sampleBytes, static_cast<double>(kLargestSoundBytes));
        error = "it would take " + apart.larger + " once decoded, over the limit of " +
                apart.smaller + " for one sound";
        return false;
    }
    const double seamBytes =
        rate == kMixRate ? 0.0
                         : LoopSeam(rate).ConvertedSeamFrames(file.Frames(), rate) * kFrameBytes;
    const double bytes = sampleBytes + seamBytes;
    const double left =
        budget.taken < budget.bytes ? static_cast<double>(budget.bytes - budget.taken) : 0.0;
    if (bytes <= left) return true;
    const SizesApart apart = MegabytesApart(bytes, left);
    error = "it would take " + apart.larger + " once decoded, more than the " + apart.smaller +
            " left of the " + Megabytes(static_cast<double>(budget.bytes), apart.decimals) +
            " budget for all decoded sound";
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

// The rate as its header holds it: whole hertz in full, anything else in figures an artist reads
// ("1e+30").
std::string RateText(double rate) {
    char text[32];
    if (rate == std::floor(rate) && std::abs(rate) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", rate);
    } else {
        std::snprintf(text, sizeof text, "%.6g", rate);
    }
    return text;
}

// Decodes the open file; false, with the reason in message, when it cannot play.
bool Decode(SoundFile& file, const Sound::Budget& budget, Decoded& decoded, std::string& message) {
    const int rate = file.SampleRate();
    if (rate < kLowestRate || rate > kHighestRate) {
        message = "its header gives a sample rate of " + RateText(file.HeaderSampleRate()) +
                  " Hz; a sound may have " + std::to_string(kLowestRate) + " to " +
                  std::to_string(kHighestRate) + " Hz";
        return false;
    }
    if (!FitsInMemory(file, budget, message)) return false;
    decoded.samples.reserve((static_cast<std::size_t>(ConvertedFrames(file.Frames(), rate)) + 2) *
                            2);
    StereoSink sink{decoded.samples};
    std::unique_ptr<SourceEdges> edges;
    if (rate != kMixRate) {
        edges = std::make_unique<SourceEdges>(file.KeptChannels(), LoopSeam(rate));
    }
    long long frames = 0;
    if (!DecodeStream(file, sink, edges.get(), frames, message) ||
        !IsComplete(file, frames, message)) {
        return false;
    }
    if (!edges) {
        decoded.loopFrames = decoded.samples.size() / 2;
        return true;
    }
    // A warning of IsComplete stays, unless the seam cannot be converted.
    std::string error;
    if (frames > 0 && !ConvertLoopSeam(*edges, static_cast<std::size_t>(frames), rate,
                                       file.KeptChannels(), decoded, error)) {
        message = error;
        return false;
    }
    return true;
}

}  // namespace

bool Sound::Load(const std::string& path, std::string& message, const Budget& budget) {
    *this = Sound();
    message.clear();
    SoundFile file;
    if (!file.Open(path, message)) return false;
    Decoded decoded;
    const bool loaded = Decode(file, budget, decoded, message);
    if (loaded) {
        samples = std::move(decoded.samples);
        loopStart = std::move(decoded.loopStart);
        loopEnd = std::move(decoded.loopEnd);
        loopFrames = decoded.loopFrames;
    }
    if (!file.Warning().empty()) {
        message = file.Warning() + (message.empty() ? "" : "; " + message);
    }
    return loaded;
}

bool Sound::Load(const std::string& path, std::string& message) {
    return Load(path, message, Budget{});
}

const float* Sound::Frame(std::size_t frame, bool loops) const {
    if (loops) {
        const std::size_t startFrames = loopStart.size() / 2;
        if (frame < startFrames) return &loopStart[frame * 2];
        const std::size_t endFirst = loopFrames - loopEnd.size() / 2;
        if (frame >= endFirst) return &loopEnd[(frame - endFirst) * 2];
    }
    return &samples[frame * 2];
}

std::size_t Sound::Bytes() const {
    return (samples.size() + loopStart.size() + loopEnd.size()) * sizeof(float);
}

}  // namespace AudioStudio
