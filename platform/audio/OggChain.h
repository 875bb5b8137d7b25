#pragma once

#include <string>
#include <vector>

#include "platform/audio/FileRange.h"

namespace AudioStudio {

// The links of a chained Ogg file: streams written one after another into one file (as recorders
// of radio streams and joined files leave them), each starting with its own beginning-of-stream
// pages, whatever their serial numbers. libsndfile reads only the first; each link alone reads as
// an Ogg file of its own.
class OggChain {
public:
    // The links of the file at path, in order: none when it is not an Ogg file, one when it holds a
    // single stream. Bytes that do not form a page end the search and belong to the last link.
    static std::vector<FileRange::Span> Links(const std::string& path);
};

}  // namespace AudioStudio
