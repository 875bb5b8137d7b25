#pragma once

// Helpers for tests that start the built programs under the test X server: a shell command's
// output, a program started in a folder with its output in a log, waits with a deadline, and
// screenshots read back as pixels.

#include <stb/stb_image.h>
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

// The whole screen, also kept as file; an empty picture when it could not be taken.
inline Picture Screenshot(const std::string& file) {
    Shell("import -window root '" + file + "'");
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (data == nullptr) return Picture();
    picture.pixels.assign(data, data + static_cast<std::size_t>(picture.width) *
                                           static_cast<std::size_t>(picture.height) * 3);
    stbi_image_free(data);
    return picture;
}

}  // namespace RealWindow
