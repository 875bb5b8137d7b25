/*
 * Walks an Ogg file page by page, reading only the headers and lacing values and seeking over the
 * bodies. It splits the file into links and notes the extra streams each link interleaves. A run
 * of beginning-of-stream pages opens a link, which ends where the next such run starts; the last
 * link ends at the end of the file.
 */
#include "platform/audio/OggChain.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>

namespace AudioStudio {

namespace {

// An Ogg page: a 27-byte header ending in the count of its lacing values, then those values, whose
// sum is the length of the page's body.
constexpr int kPageHeaderBytes = 27;
constexpr unsigned char kBeginsStream = 0x02;

// The stream serial number, stored little-endian in header bytes 14 to 17.
std::uint32_t Serial(const unsigned char* header) {
    return static_cast<std::uint32_t>(header[14]) | static_cast<std::uint32_t>(header[15]) << 8 |
           static_cast<std::uint32_t>(header[16]) << 16 |
           static_cast<std::uint32_t>(header[17]) << 24;
}

// The codec a stream's first packet announces.
std::string Codec(const char (&start)[8]) {
    const std::pair<const char*, const char*> codecs[] = {{"\x01vorbis", "Vorbis"},
                                                          {"OpusHead", "Opus"},
                                                          {"\x7f"
                                                           "FLAC",
                                                           "FLAC"},
                                                          {"Speex   ", "Speex"},
                                                          {"\x80theora", "Theora"}};
    for (const auto& [magic, name] : codecs) {
        // Compares only the magic's own length, so a shorter magic ignores the rest of the 8
        // bytes.
        if (std::memcmp(start, magic, std::strlen(magic)) == 0) return name;
    }
    return "unknown codec";
}

}  // namespace

OggChain::OggChain(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    long long at = 0;
    bool lastBegan = false;
    int streamInLink = 0;
    for (;;) {
        unsigned char header[kPageHeaderBytes];
        unsigned char lacing[255];
        if (!file.read(reinterpret_cast<char*>(header), kPageHeaderBytes) ||
            std::memcmp(header, "OggS", 4) != 0 ||
            !file.read(reinterpret_cast<char*>(lacing), header[26])) {
            break;
        }
        long long body = 0;
        for (int i = 0; i < header[26]; ++i) body += lacing[i];
        // The pages that begin the streams of one link come first and together.
        const bool begins = (header[5] & kBeginsStream) != 0;
        // Example: beginning-of-stream pages for A and B, then a data page, then one for C make
        // two links, with B left out as stream 2.
        if (begins && !lastBegan) {
            links.push_back({at, 0});
            streamInLink = 0;
        }
        lastBegan = begins;
        // A file whose first page begins no stream yields no links at all.
        if (links.empty()) break;
        if (begins && ++streamInLink > 1) {
            char start[8] = {};
            // The first 8 body bytes name the codec, and clear() undoes a short read near the end
            // of the file before the next seek.
            file.read(start, sizeof start);
            file.clear();
            leftOut.push_back("stream " + std::to_string(streamInLink) + " (serial " +
                              std::to_string(Serial(header)) + ", " + Codec(start) + ")");
        }
        at += kPageHeaderBytes + header[26] + body;
        file.seekg(at);
    }
    file.clear();
    file.seekg(0, std::ios::end);
    const long long end = file.tellg();
    for (std::size_t link = 0; link < links.size(); ++link) {
        // Example: links at 0 and 4096 in a 10000-byte file get lengths 4096 and 5904, so any
        // bytes after the last page belong to the last link.
        const long long next = link + 1 < links.size() ? links[link + 1].offset : end;
        links[link].length = next - links[link].offset;
    }
}

}  // namespace AudioStudio
