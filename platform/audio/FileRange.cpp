/*
 * Gives libsndfile a window of a file through its virtual I/O callbacks, each of which gets this
 * object back. Position is counted from the window's start, and reads map onto offset plus
 * position in the real file, so the codec sees the window as a whole file.
 */
#include "platform/audio/FileRange.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace AudioStudio {

FileRange::FileRange(const std::string& path, Span span)
    : file(path, std::ios::binary), span(span) {}

SNDFILE* FileRange::Open(SF_INFO& info) {
    SF_VIRTUAL_IO io{&FileRange::Length, &FileRange::Seek, &FileRange::Read, &FileRange::Write,
                     &FileRange::Tell};
    return sf_open_virtual(&io, SFM_READ, &info, this);
}

sf_count_t FileRange::Length(void* range) {
    return static_cast<FileRange*>(range)->span.length;
}

sf_count_t FileRange::Seek(sf_count_t offset, int whence, void* range) {
    FileRange& self = *static_cast<FileRange*>(range);
    // SEEK_SET, and any other whence value, counts from 0. Example: with length 1000, SEEK_END and
    // offset -10 land at 990.
    const long long from = whence == SEEK_CUR   ? self.position
                           : whence == SEEK_END ? self.span.length
                                                : 0;
    // Offsets come from the file's own fields: one past the ends of a long long is refused.
    if (offset > 0 ? from > std::numeric_limits<long long>::max() - offset : from + offset < 0) {
        return -1;
    }
    const long long to = from + offset;
    self.position = to;
    return to;
}

sf_count_t FileRange::Read(void* out, sf_count_t count, void* range) {
    FileRange& self = *static_cast<FileRange*>(range);
    // Clamped at 0 so that a position past the end reads nothing rather than a negative count.
    const long long available = std::max(0LL, self.span.length - self.position);
    const long long wanted = std::min<long long>(count, available);
    if (wanted <= 0) return 0;
    // Clears any end-of-file flag left by an earlier short read; otherwise the seek and read would
    // fail.
    self.file.clear();
    self.file.seekg(self.span.offset + self.position);
    self.file.read(static_cast<char*>(out), wanted);
    const long long read = self.file.gcount();
    self.position += read;
    return read;
}

sf_count_t FileRange::Write(const void*, sf_count_t, void*) {
    // Nothing is ever written: the handle is only opened for reading.
    return 0;
}

sf_count_t FileRange::Tell(void* range) {
    return static_cast<FileRange*>(range)->position;
}

}  // namespace AudioStudio
