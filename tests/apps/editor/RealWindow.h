#pragma once

// Helpers for tests that start the built programs under the test X server: a shell command's
// output, a program started in a folder with its output in a log, and screenshots.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ScreenGrab.h"
#include "support/WaitFor.h"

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

// An environment variable a started program is given besides the test's own.
struct Variable {
    std::string name;
    std::string value;
};

// Starts the program in folder with its standard output and error in log; its process id, or -1
// when it could not be started.
inline pid_t Launch(const char* binary, const char* name, const std::filesystem::path& folder,
                    const std::string& log, const std::vector<Variable>& environment = {}) {
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        for (const Variable& variable : environment) {
            if (setenv(variable.name.c_str(), variable.value.c_str(), 1) != 0) _exit(127);
        }
        if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(127);
        execl(binary, name, static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// The id of the first visible window whose name matches the pattern, as xdotool prints it, once
// one shows; empty when none has by the deadline. A loaded machine may take many seconds to start
// a program.
inline std::string FindWindow(const std::string& namePattern) {
    std::string ids;
    WaitFor(
        [&] {
            ids = Shell("xdotool search --onlyvisible --name '" + namePattern + "' 2>/dev/null");
            return !ids.empty();
        },
        LoadedMachineDeadline, std::chrono::milliseconds(200));
    return ids.substr(0, ids.find('\n'));
}

// Ends a program this test started and waits for it.
inline void End(pid_t program) {
    if (program <= 0) return;
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
}

// A picture, top row first, three bytes a pixel.
struct Picture : ScreenGrab {
    const unsigned char* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                       3];
    }
};

// The whole screen, also kept as file; an empty picture when it could not be taken.
inline Picture Screenshot(const std::string& file) {
    Picture picture;
    static_cast<ScreenGrab&>(picture) = ScreenGrab::Take();
    picture.Save(file);
    return picture;
}

}  // namespace RealWindow
