#include "platform/audio/SoundHeader.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>

namespace AudioStudio {

namespace {

// Chunks looked at before giving up: writers put a few (JUNK, bext, LIST) before the format.
constexpr int kMostChunks = 64;

std::uint64_t Number(const unsigned char* bytes, int size, bool bigEndian) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
        const int at = bigEndian ? i : size - 1 - i;
        value = value << 8 | bytes[at];
    }
    return value;
}

// AIFF's sample rate: an IEEE 754 80-bit extended float, big-endian, with an explicit integer bit.
double Extended(const unsigned char* bytes) {
    const int exponent = (bytes[0] & 0x7F) << 8 | bytes[1];
    const std::uint64_t mantissa = Number(bytes + 2, 8, true);
    const double sign = (bytes[0] & 0x80) != 0 ? -1.0 : 1.0;
    if (exponent == 0x7FFF) {
        return (mantissa << 1) == 0 ? sign * std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::quiet_NaN();
    }
    return sign * std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
}

// A FLAC file opens with its STREAMINFO block: after the marker and the block's 4-byte header, two
// block sizes of 2 bytes and two frame sizes of 3, then the sample rate in 20 bits.
bool ReadFlacRate(std::ifstream& file, const unsigned char (&start)[12], double& rate) {
    constexpr int kStreamInfo = 0;
    unsigned char rest[9] = {};
    if ((start[4] & 0x7F) != kStreamInfo ||
        !file.read(reinterpret_cast<char*>(rest), sizeof rest)) {
        return false;
    }
    rate = static_cast<double>(rest[6] << 12 | rest[7] << 4 | rest[8] >> 4);
    return true;
}

}  // namespace

bool SoundHeader::Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char form[12] = {};
    if (!file.read(reinterpret_cast<char*>(form), sizeof form)) return false;
    if (std::memcmp(form, "fLaC", 4) == 0) return ReadFlacRate(file, form, sampleRate);
    const bool wave = (std::memcmp(form, "RIFF", 4) == 0 || std::memcmp(form, "RF64", 4) == 0) &&
                      std::memcmp(form + 8, "WAVE", 4) == 0;
    const bool aiff = std::memcmp(form, "FORM", 4) == 0 && (std::memcmp(form + 8, "AIFF", 4) == 0 ||
                                                            std::memcmp(form + 8, "AIFC", 4) == 0);
    if (!wave && !aiff) return false;
    const char* formatChunk = wave ? "fmt " : "COMM";
    const char* dataChunk = wave ? "data" : "SSND";
    const std::uint64_t formatSize = wave ? 16 : 18;
    for (int chunk = 0; chunk < kMostChunks; ++chunk) {
        unsigned char head[8] = {};
        if (!file.read(reinterpret_cast<char*>(head), sizeof head)) return false;
        if (std::memcmp(head, dataChunk, 4) == 0) return false;
        const std::uint64_t size = Number(head + 4, 4, aiff);
        if (std::memcmp(head, formatChunk, 4) != 0) {
            file.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
            continue;
        }
        unsigned char format[18] = {};
        if (size < formatSize || !file.read(reinterpret_cast<char*>(format), formatSize)) {
            return false;
        }
        if (wave) {
            sampleRate = static_cast<double>(Number(format + 4, 4, false));
            byteRate = static_cast<long long>(Number(format + 8, 4, false));
            blockAlign = static_cast<int>(Number(format + 12, 2, false));
        } else {
            sampleRate = Extended(format + 8);
        }
        return true;
    }
    return false;
}

}  // namespace AudioStudio
