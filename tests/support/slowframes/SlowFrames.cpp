// Preloaded (LD_PRELOAD) into a program that a real-window test starts, to run it at a frame rate
// of the test's choosing, as a slow machine would: the window's event poll of each frame waits
// until WYRM_FRAME_SECONDS have passed since the last poll began. Input sent meanwhile queues up
// in the X server and reaches the program all at once at the next poll, as it does behind a slow
// frame. The program itself is unchanged; without the variable the poll does not wait.

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

Clock::duration FrameTime() {
    const char* seconds = std::getenv("WYRM_FRAME_SECONDS");
    if (seconds == nullptr) return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::atof(seconds)));
}

}  // namespace

extern "C" void glfwPollEvents() {
    using Poll = void (*)();
    static const Poll poll = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "glfwPollEvents"));
    static const Clock::duration frameTime = FrameTime();
    static Clock::time_point lastPoll = Clock::now();
    std::this_thread::sleep_until(lastPoll + frameTime);
    lastPoll = Clock::now();
    poll();
}
