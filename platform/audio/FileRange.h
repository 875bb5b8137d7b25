#pragma once

#include <sndfile.h>

#include <fstream>
#include <string>

namespace AudioStudio {

// A stretch of a file that libsndfile reads as a whole file of its own (one link of a chained Ogg
// file). The handle Open gives reads through this object: it must outlive the handle.
class FileRange {
public:
    struct Span {
        long long offset = 0;
        long long length = 0;
    };

    FileRange(const std::string& path, Span span);
    FileRange(const FileRange&) = delete;
    FileRange& operator=(const FileRange&) = delete;

    // Opens the stretch for reading and fills info; null when libsndfile cannot, with its reason in
    // sf_strerror(nullptr).
    SNDFILE* Open(SF_INFO& info);

private:
    static sf_count_t Length(void* range);
    static sf_count_t Seek(sf_count_t offset, int whence, void* range);
    static sf_count_t Read(void* out, sf_count_t count, void* range);
    static sf_count_t Write(const void* in, sf_count_t count, void* range);
    static sf_count_t Tell(void* range);

    std::ifstream file;
    Span span;
    long long position = 0;
};

}  // namespace AudioStudio
