/*
 * Takes one stat of a path and keeps whether it exists, a word for its kind when it is not a
 * regular file, and its device and inode as its identity.
 */
#include "platform/audio/FileStatus.h"

#include <sys/stat.h>

namespace AudioStudio {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

}  // namespace

FileStatus::FileStatus(const std::string& path) {
    struct stat status {};
    // On failure every field stays at its default: missing, no kind error, and a zero identity.
    if (::stat(path.c_str(), &status) != 0) return;
    exists = true;
    otherKind = KindOf(status.st_mode);
    id = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::string FileStatus::KindError() const {
    return otherKind == nullptr ? std::string()
                                : std::string("not a regular file but ") + otherKind;
}

}  // namespace AudioStudio
