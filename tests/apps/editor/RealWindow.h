#pragma once

// Helpers for tests that start the built programs under the test X server: a shell command's
// output, a program started in a folder with its output in a log, waits with a deadline, and
// screenshots read back as pixels.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace RealWindow {

// Runs a shell command and gives its output without the trailing line break.
inline std::string Shell(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
    pclose(pipe);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    return output;
}

// Starts the program in folder with its standard output and error in log; its process id, or -1
// when it could not be started.
inline pid_t Launch(const char* binary, const char* name, const std::filesystem::path& folder,
                    const std::string& log) {
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(127);
        execl(binary, name, static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// Ends a program this test started and waits for it.
inline void End(pid_t program) {
    if (program <= 0) return;
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
}

// Asks until the condition holds; false when it still does not at the deadline.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// A picture, top row first, three bytes a pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    const unsigned char* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                       3];
    }
};

// The whole screen, also kept as file; an empty picture when it could not be taken. The file is
// read back through ImageMagick as a binary PPM rather than with the image library the engine
// uses: that library's row order is a process-wide switch, which the engine's texture loads (run
// by earlier tests of the same program) leave set to bottom row first.
inline Picture Screenshot(const std::string& file) {
    Shell("import -window root '" + file + "'");
    Picture picture;
    FILE* pipe = popen(("convert '" + file + "' -depth 8 ppm:-").c_str(), "r");
    if (pipe == nullptr) return picture;
    int maximum = 0;
    const bool header =
        std::fscanf(pipe, "P6 %d %d %d", &picture.width, &picture.height, &maximum) == 3 &&
        std::fgetc(pipe) != EOF && maximum == 255 && picture.width > 0 && picture.height > 0;
    if (header) {
        picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                              static_cast<std::size_t>(picture.height) * 3);
        const std::size_t read = std::fread(picture.pixels.data(), 1, picture.pixels.size(), pipe);
        if (read != picture.pixels.size()) picture = Picture();
    } else {
        picture = Picture();
    }
    pclose(pipe);
    return picture;
}

}  // namespace RealWindow
