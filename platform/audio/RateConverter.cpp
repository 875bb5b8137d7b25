/*
 * Wraps one libsoxr resampler from a source rate to kMixRate for interleaved 32-bit floats. The
 * constructor records any creation failure instead of throwing, and every later Convert or Finish
 * reports it. Convert appends to out in rounds, each sized from the block's length times the rate
 * ratio plus spare room, until soxr has taken the whole block. Finish is a Convert with no input,
 * repeated until the filter gives nothing more.
 */
#include "platform/audio/RateConverter.h"

#include <soxr.h>

#include <cmath>

#include "platform/audio/Sound.h"

namespace AudioStudio {

namespace {

// Room for what the filter releases beyond the block's own share.
constexpr std::size_t kSpareFrames = 1024;

}  // namespace

RateConverter::RateConverter(int rate, int channelCount)
    : channels(channelCount), ratio(static_cast<double>(kMixRate) / rate) {
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t failure = nullptr;
    converter = soxr_create(rate, kMixRate, static_cast<unsigned>(channels), &failure, &io,
                            &quality, nullptr);
    if (failure != nullptr) createError = failure;
}

RateConverter::~RateConverter() {
    soxr_delete(converter);
}

bool RateConverter::Finish(std::vector<float>& out, std::string& error) {
    return Convert(nullptr, 0, out, error);
}

// soxr takes the whole block when there is room for its output; the flush (no input) may take
// more than one call.
bool RateConverter::Convert(const float* in, std::size_t frames, std::vector<float>& out,
                            std::string& error) {
    out.clear();
    if (!createError.empty()) {
        error = "cannot convert the sample rate (" + createError + ")";
        return false;
    }
    const auto width = static_cast<std::size_t>(channels);
    // For 16384 frames from 44100 Hz, 16384 × 48000 / 44100 rounds up to 17833, so each round
    // offers 18857 frames of room.
    const std::size_t room =
        static_cast<std::size_t>(std::ceil(static_cast<double>(frames) * ratio)) + kSpareFrames;
    std::size_t taken = 0;
    for (;;) {
        const std::size_t at = out.size();
        out.resize(at + room * width);
        std::size_t used = 0;
        std::size_t made = 0;
        const soxr_error_t failure =
            soxr_process(converter, in ? in + taken * width : nullptr, frames - taken, &used,
                         out.data() + at, room, &made);
        // Trims each round to what soxr made, so the next round appends right after it.
        out.resize(at + made * width);
        if (failure != nullptr) {
            error = std::string("cannot convert the sample rate (") + failure + ")";
            return false;
        }
        taken += used;
        const bool flushing = in == nullptr;
        if ((flushing && made == 0) || (!flushing && taken >= frames)) return true;
    }
}

}  // namespace AudioStudio
