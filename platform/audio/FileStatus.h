#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace AudioStudio {

// One look at what a path names (symbolic links followed), taken before anything opens it. A
// loader must open nothing but a regular file: opening a named pipe blocks until something writes
// to it, and a device can be read for ever. The identity tells one file apart from another however
// its path is spelt, a hard link included.
class FileStatus {
public:
    // The file's device and inode.
    using Identity = std::pair<std::uint64_t, std::uint64_t>;

    explicit FileStatus(const std::string& path);

    // False when nothing is there (or it cannot be looked at): opening it will say why.
    bool Exists() const { return exists; }
    // Empty for a regular file or one that does not exist; otherwise why it must not be opened, for
    // a message: "not a regular file but a named pipe" (or a folder, a device, ...).
    std::string KindError() const;
    // Meaningful only when the file exists.
    const Identity& Id() const { return id; }

private:
    bool exists = false;
    const char* otherKind = nullptr;
    Identity id;
};

}  // namespace AudioStudio
