#pragma once

#include <string>
#include <vector>

#include "platform/audio/FileRange.h"

namespace AudioStudio {

// The layout of an Ogg file's streams, from its page headers. Streams chained one after another
// (as recorders of radio streams and joined files leave them) are links, each starting with its own
// beginning-of-stream pages, whatever their serial numbers: libsndfile reads only the first, and
// each link alone reads as an Ogg file of its own. Streams interleaved within one link (played at
// the same time, as a video's sound beside its pictures, or two sounds muxed into one file) begin
// together at the link's start: libsndfile plays the first and passes over the others.
class OggChain {
public:
    // Reads the page headers of the file at path. Bytes that do not form a page end the search and
    // belong to the last link.
    explicit OggChain(const std::string& path);

    // The links in order: none when the file is not an Ogg file, one when it holds a single link.
    const std::vector<FileRange::Span>& Links() const { return links; }
    // The streams interleaved beside a link's first one, which do not play, each described by its
    // place, serial number and codec: "stream 2 (serial 7, Vorbis)".
    const std::vector<std::string>& StreamsLeftOut() const { return leftOut; }

private:
    std::vector<FileRange::Span> links;
    std::vector<std::string> leftOut;
};

}  // namespace AudioStudio
