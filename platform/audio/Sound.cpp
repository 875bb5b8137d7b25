#include "platform/audio/Sound.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio/WavFile.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace AudioStudio {

namespace {

constexpr int kLowestRate = 4000;
constexpr int kHighestRate = 192000;

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    // A folder opens, and reading it throws from inside the stream buffer.
    try {
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return false;
    }
    return !file.bad();
}

// The stream's first packets, their lacing segments joined across pages. Empty when the pages do
// not hold that many whole packets.
std::vector<std::vector<std::uint8_t>> FirstOggPackets(const std::vector<std::uint8_t>& bytes,
                                                       std::size_t count) {
    constexpr std::size_t kPageHeaderBytes = 27;
    std::vector<std::vector<std::uint8_t>> packets(1);
    std::size_t page = 0;
    while (bytes.size() - page >= kPageHeaderBytes &&
           std::memcmp(bytes.data() + page, "OggS", 4) == 0) {
        const std::size_t segments = bytes[page + 26];
        std::size_t body = page + kPageHeaderBytes + segments;
        if (body > bytes.size()) break;
        for (std::size_t segment = 0; segment < segments; ++segment) {
            const std::size_t lacing = bytes[page + kPageHeaderBytes + segment];
            if (lacing > bytes.size() - body) return {};
            packets.back().insert(packets.back().end(), bytes.begin() + body,
                                  bytes.begin() + body + lacing);
            body += lacing;
            if (lacing == 255) continue;
            if (packets.size() == count) return packets;
            packets.emplace_back();
        }
        page = body;
    }
    return {};
}

// stb_vorbis trusts the lengths in the comment header (the second packet): comments counted but
// not there make it free pointers it never set, and a huge count makes it allocate gigabytes
// first. True when the vendor string and every comment lie inside the packet.
bool CommentHeaderFits(const std::vector<std::uint8_t>& bytes) {
    const std::vector<std::vector<std::uint8_t>> packets = FirstOggPackets(bytes, 2);
    if (packets.empty()) return false;
    const std::vector<std::uint8_t>& header = packets[1];
    std::size_t at = 7;  // the packet type and "vorbis"
    const auto readLength = [&](std::size_t& length) {
        if (header.size() < at + 4) return false;
        length = static_cast<std::size_t>(header[at]) | header[at + 1] << 8 | header[at + 2] << 16 |
                 static_cast<std::size_t>(header[at + 3]) << 24;
        at += 4;
        return true;
    };
    const auto skipString = [&] {
        std::size_t length = 0;
        if (!readLength(length) || length > header.size() - at) return false;
        at += length;
        return true;
    };
    std::size_t comments = 0;
    if (!skipString() || !readLength(comments)) return false;
    for (std::size_t comment = 0; comment < comments; ++comment) {
        if (!skipString()) return false;
    }
    return true;
}

// Every allocation the decoder makes comes from this one buffer of ours: a stream it gives up on
// half-way cannot leak what it had set up, and a malformed setup cannot make it take more. The
// shipped sounds need a small part of it.
constexpr int kDecoderMemoryBytes = 2 << 20;

bool DecodeOgg(const std::vector<std::uint8_t>& bytes, PcmData& pcm, std::string& error) {
    if (!CommentHeaderFits(bytes)) {
        error = "Ogg Vorbis comment header is missing or malformed";
        return false;
    }
    std::vector<char> memory(kDecoderMemoryBytes);
    const stb_vorbis_alloc decoderMemory{memory.data(), kDecoderMemoryBytes};
    int status = 0;
    stb_vorbis* decoder = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                 &status, &decoderMemory);
    const stb_vorbis_info info = decoder ? stb_vorbis_get_info(decoder) : stb_vorbis_info{};
    if (!decoder || info.channels < 1 || info.sample_rate > static_cast<unsigned>(kHighestRate)) {
        if (decoder) stb_vorbis_close(decoder);
        error = "not a decodable Ogg Vorbis stream";
        return false;
    }
    pcm.channels = info.channels;
    pcm.sampleRate = static_cast<int>(info.sample_rate);
    std::vector<short> chunk(static_cast<std::size_t>(4096) * pcm.channels);
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(
            decoder, pcm.channels, chunk.data(), static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        pcm.samples.insert(pcm.samples.end(), chunk.begin(),
                           chunk.begin() + static_cast<std::ptrdiff_t>(frames) * pcm.channels);
    }
    stb_vorbis_close(decoder);
    return true;
}

// Mono becomes both sides; beyond two channels only the first two are kept. The rate is converted
// by linear interpolation: placeholder-quality conversion is enough for effects recorded near the
// mix rate, and it happens once at load.
std::vector<float> ToMixFormat(const PcmData& pcm) {
    const std::size_t sourceFrames = pcm.samples.size() / pcm.channels;
    const auto sampleAt = [&](std::size_t frame, int side) {
        const int channel = pcm.channels == 1 ? 0 : side;
        return pcm.samples[frame * pcm.channels + channel] / 32768.0f;
    };
    if (sourceFrames == 0) return {};
    const double step = static_cast<double>(pcm.sampleRate) / kMixRate;
    const std::size_t frames = static_cast<std::size_t>(static_cast<double>(sourceFrames) / step);
    std::vector<float> out(frames * 2);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double position = frame * step;
        const std::size_t first = static_cast<std::size_t>(position);
        const std::size_t second = first + 1 < sourceFrames ? first + 1 : first;
        const float blend = static_cast<float>(position - static_cast<double>(first));
        for (int side = 0; side < 2; ++side) {
            const float a = sampleAt(first, side);
            out[frame * 2 + side] = a + (sampleAt(second, side) - a) * blend;
        }
    }
    return out;
}

}  // namespace

bool Sound::Load(const std::string& path, std::string& error) {
    samples.clear();
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        error = "cannot read the sound file";
        return false;
    }
    PcmData pcm;
    const bool isOgg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    const bool decoded = isOgg ? DecodeOgg(bytes, pcm, error) : WavFile::Parse(bytes, pcm, error);
    if (!decoded) return false;
    // Converting a rate far below the mix rate multiplies the frames: a file claiming 1 Hz would
    // ask for 48000 times its size.
    if (pcm.sampleRate < kLowestRate || pcm.sampleRate > kHighestRate) {
        error = "sample rate " + std::to_string(pcm.sampleRate) + " Hz is out of range";
        return false;
    }
    samples = ToMixFormat(pcm);
    return true;
}

}  // namespace AudioStudio
