#pragma once

// Makes a folder the working directory while the object lives. The engine finds its assets
// relative to the working directory ("assets/..."), so a test that needs its own asset tree moves
// into a temporary one. The old folder is put back when the object goes, whatever the test's end,
// so the later tests of the same program find the repository's assets.

#include <filesystem>

class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::filesystem::path& folder)
        : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedWorkingDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

    // The working directory before this object changed it: the repository root in tests.
    const std::filesystem::path& Previous() const { return previous; }

private:
    std::filesystem::path previous;
};
