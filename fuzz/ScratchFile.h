#pragma once

// The readers under test take file paths: each input is written to one file in a folder of the
// process's own, removed when the process ends.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

class ScratchFile {
public:
    explicit ScratchFile(const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("wyrm-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        path = (folder / name).string();
    }
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Path() const { return path; }

    // The input, written whole to the file; the path to hand to the reader.
    const std::string& Write(const std::uint8_t* data, std::size_t size) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path;
    }

private:
    std::string path;
};
