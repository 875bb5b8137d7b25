#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct soxr;

namespace AudioStudio {

// Converts one sound to the mix rate a block at a time with libsoxr's high-quality recipe (20-bit
// precision, linear phase, flat to 91% of the lower Nyquist frequency, images and aliases held
// below the precision): the same filter a one-shot conversion of the whole sound applies, without
// the whole source in memory at once.
class RateConverter {
public:
    // Interleaved floats of channels samples per frame at rate.
    RateConverter(int rate, int channels);
    ~RateConverter();
    RateConverter(const RateConverter&) = delete;
    RateConverter& operator=(const RateConverter&) = delete;

    // Feeds frames of input; out is replaced by the converted frames this gives (the filter holds
    // some back until later input or Finish). False, with the reason in error, when libsoxr fails.
    bool Convert(const float* in, std::size_t frames, std::vector<float>& out, std::string& error);
    // Ends the input; out is replaced by the frames the filter still held.
    bool Finish(std::vector<float>& out, std::string& error);

private:
    soxr* converter = nullptr;
    std::string createError;
    int channels;
    double ratio;
};

}  // namespace AudioStudio
