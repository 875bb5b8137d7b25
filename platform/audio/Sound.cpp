#include "platform/audio/Sound.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <string>
#include <utility>

#include "platform/audio/SoundFile.h"

namespace AudioStudio {

namespace {

// Converting a rate far below the mix rate multiplies the frames: a file claiming 1 Hz would ask
// for 48000 times its size.
constexpr int kLowestRate = 4000;
constexpr int kHighestRate = 192000;

// Longer than any music track a level plays. A compressed file can claim hours in a few bytes; it
// is refused before it fills memory.
constexpr long long kLongestSeconds = 600;

// soxr's high-quality recipe: 20-bit precision, linear phase, flat to 91% of the lower Nyquist
// frequency and images or aliases held below the precision. It runs once per sound, at load.
// The samples are replaced by the converted ones; on failure they are emptied.
bool ConvertToMixRate(std::vector<float>& samples, int channels, int rate, std::string& error) {
    const std::size_t inFrames = samples.size() / static_cast<std::size_t>(channels);
    const std::size_t capacity =
        static_cast<std::size_t>(std::ceil(static_cast<double>(inFrames) * kMixRate / rate)) + 1;
    std::vector<float> out(capacity * static_cast<std::size_t>(channels));
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    std::size_t outFrames = 0;
    const soxr_error_t failure =
        soxr_oneshot(rate, kMixRate, static_cast<unsigned>(channels), samples.data(), inFrames,
                     nullptr, out.data(), capacity, &outFrames, &io, &quality, nullptr);
    if (failure != nullptr) {
        samples.clear();
        error = std::string("cannot convert the sample rate (") + failure + ")";
        return false;
    }
    out.resize(outFrames * static_cast<std::size_t>(channels));
    samples = std::move(out);
    return true;
}

// The resampler takes the sound as silence before and after it: a loop converted that way fades
// out and back in at its seam and clicks at every turn. A loop is converted between margins of
// itself (its end before it, its start after it), and only the middle is kept. The margin
// outreaches the resampler's filter at every rate, and its converted length is a whole number of
// frames, so the middle starts exactly on a frame.
constexpr std::size_t kLoopMarginFrames = 4096;

bool ConvertLoopToMixRate(std::vector<float>& samples, int channels, int rate, std::string& error) {
    const auto width = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / width;
    const auto wholeFrameStep = static_cast<std::size_t>(rate / std::gcd(rate, kMixRate));
    const std::size_t margin =
        (kLoopMarginFrames + wholeFrameStep - 1) / wholeFrameStep * wholeFrameStep;
    std::vector<float> wrapped((frames + 2 * margin) * width);
    for (std::size_t frame = 0; frame < frames + 2 * margin; ++frame) {
        const std::size_t source = (frame + frames - margin % frames) % frames;
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(source * width), width,
                    wrapped.begin() + static_cast<std::ptrdiff_t>(frame * width));
    }
    if (!ConvertToMixRate(wrapped, channels, rate, error)) {
        samples.clear();
        return false;
    }
    const std::size_t convertedFrames = wrapped.size() / width;
    const std::size_t skip = std::min(convertedFrames, margin * kMixRate / rate);
    const std::size_t keep = std::min(
        static_cast<std::size_t>(std::llround(static_cast<double>(frames) * kMixRate / rate)),
        convertedFrames - skip);
    samples.assign(wrapped.begin() + static_cast<std::ptrdiff_t>(skip * width),
                   wrapped.begin() + static_cast<std::ptrdiff_t>((skip + keep) * width));
    return true;
}

std::vector<float> MonoToStereo(const std::vector<float>& mono) {
    std::vector<float> stereo(mono.size() * 2);
    for (std::size_t frame = 0; frame < mono.size(); ++frame) {
        stereo[frame * 2] = mono[frame];
        stereo[frame * 2 + 1] = mono[frame];
    }
    return stereo;
}

}  // namespace

bool Sound::Load(const std::string& path, std::string& error, bool loops) {
    samples.clear();
    SoundFile file;
    if (!file.Open(path, error)) return false;
    const int rate = file.SampleRate();
    if (rate < kLowestRate || rate > kHighestRate) {
        error = "sample rate " + std::to_string(rate) + " Hz is out of range";
        return false;
    }
    std::vector<float> decoded;
    if (!file.ReadAll(kLongestSeconds * rate, decoded, error)) return false;
    const int channels = file.Channels() == 1 ? 1 : 2;
    if (rate != kMixRate && !decoded.empty()) {
        const bool converted = loops ? ConvertLoopToMixRate(decoded, channels, rate, error)
                                     : ConvertToMixRate(decoded, channels, rate, error);
        if (!converted) return false;
    }
    samples = channels == 1 ? MonoToStereo(decoded) : std::move(decoded);
    return true;
}

}  // namespace AudioStudio
