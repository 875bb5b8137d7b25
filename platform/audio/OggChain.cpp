#include "platform/audio/OggChain.h"

#include <cstring>
#include <fstream>

namespace AudioStudio {

namespace {

// An Ogg page: a 27-byte header ending in the count of its lacing values, then those values, whose
// sum is the length of the page's body.
constexpr int kPageHeaderBytes = 27;
constexpr unsigned char kBeginsStream = 0x02;

}  // namespace

std::vector<FileRange::Span> OggChain::Links(const std::string& path) {
    std::vector<FileRange::Span> links;
    std::ifstream file(path, std::ios::binary);
    long long at = 0;
    bool lastBegan = false;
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
        if (begins && !lastBegan) links.push_back({at, 0});
        lastBegan = begins;
        if (links.empty()) break;
        at += kPageHeaderBytes + header[26] + body;
        file.seekg(at);
    }
    file.clear();
    file.seekg(0, std::ios::end);
    const long long end = file.tellg();
    for (std::size_t link = 0; link < links.size(); ++link) {
        const long long next = link + 1 < links.size() ? links[link + 1].offset : end;
        links[link].length = next - links[link].offset;
    }
    return links;
}

}  // namespace AudioStudio
