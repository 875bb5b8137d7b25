/*
 * Reads 16-bit PCM out of the bytes of a RIFF/WAVE file and writes interleaved float samples back
 * out as a 16-bit PCM file. Parse walks the chunks that follow the 12-byte RIFF header. It takes
 * channels and sample rate from the format chunk and copies whole frames from the first data chunk
 * that comes after it. The little-endian helpers in the unnamed namespace do the byte work in both
 * directions.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace AudioStudio {

namespace {

std::uint32_t ReadU32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t ReadU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back((value >> shift) & 0xFF);
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(value & 0xFF);
    out.push_back(value >> 8);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

bool WavFile::Parse(const std::vector<std::uint8_t>& bytes, PcmData& pcm, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::size_t offset = 12;
    // Chunks are walked with sizes checked against what is left, so a lying size cannot read past
    // the end of the file. The pad byte after an odd-sized last chunk may be missing, leaving the
    // offset one past the end.
    while (offset + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + offset;
        const std::size_t size = ReadU32(chunk + 4);
        const std::size_t available = bytes.size() - offset - 8;
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // A format chunk shorter than the 16 bytes read below, or longer than what remains,
            // ends the walk. It is then reported as a missing format chunk unless an earlier one
            // was accepted.
            if (size < 16 || size > available) break;
            const std::uint16_t format = ReadU16(body);
            const int bits = ReadU16(body + 14);
            pcm.channels = ReadU16(body + 2);
            pcm.sampleRate = static_cast<int>(ReadU32(body + 4));
            // The extensible format passes on its bits-per-sample field alone, read at offset 14
            // of the body as for plain PCM.
            if ((format != kFormatPcm && format != kFormatExtensible) || bits != 16) {
                error = "only 16-bit PCM WAV is supported";
                return false;
            }
            if (pcm.channels < 1 || pcm.sampleRate < 1) {
                error = "WAV format chunk has no channels or no sample rate";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk before any format chunk ends the walk, since its frame size is not yet
            // known.
            if (!haveFormat) break;
            // A truncated data chunk keeps the whole frames that are there.
            const std::size_t usable = std::min(size, available);
            const std::size_t frameBytes = 2 * static_cast<std::size_t>(pcm.channels);
            // Rounded down to whole frames: with 2 channels a frame is 4 bytes, so 10 usable bytes
            // give 2 frames (4 samples) and the last 2 bytes are dropped.
            const std::size_t sampleCount = usable / frameBytes * pcm.channels;
            pcm.samples.resize(sampleCount);
            for (std::size_t index = 0; index < sampleCount; ++index) {
                // Each sample is two little-endian bytes whose 16 bits are taken as signed, so the
                // bytes FF FF read as -1.
                pcm.samples[index] = static_cast<std::int16_t>(ReadU16(body + 2 * index));
            }
            return true;
        }
        if (size > available) break;
        // Chunks are padded to an even length, so a 5-byte chunk moves the offset by 8 + 5 + 1 =
        // 14.
        offset += 8 + size + (size & 1);
    }
    error = haveFormat ? "WAV file has no data chunk" : "WAV file has no format chunk";
    return false;
}

bool WavFile::Write(const std::string& path, const std::vector<float>& samples, int channels,
                    int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: the WAVE tag (4), the format chunk
    // (24) and the data header (8), 36 in all, plus the samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, static_cast<std::uint16_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, e.g. 48000 Hz stereo gives 48000 * 2 * 2 = 192000; the value after it is
    // the bytes of one frame.
    PutU32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float sample : samples) {
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        PutU16(out, static_cast<std::uint16_t>(
                        static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // False when the file could not be opened or the write failed.
    return static_cast<bool>(file);
}

}  // namespace AudioStudio
