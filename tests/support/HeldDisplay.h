#pragma once

// Holds one connection to the test X server from the first test of a program to its end. An X
// server started without -noreset (as a plain xvfb-run starts Xvfb) resets when its last client
// leaves and refuses the clients that connect while it resets: a game started as the previous
// test's game closed, or GLFW started again just after a test ended it, would then fail with
// "Failed to open display". With this connection open the last client never leaves while tests
// run.

#include <X11/Xlib.h>
#include <gtest/gtest.h>

class HeldDisplay : public ::testing::Environment {
public:
    void SetUp() override { display = XOpenDisplay(nullptr); }
    void TearDown() override {
        if (display != nullptr) XCloseDisplay(display);
        display = nullptr;
    }

private:
    Display* display = nullptr;
};

// Registered once per test executable, whichever files include this header.
inline ::testing::Environment* const heldDisplay =
    ::testing::AddGlobalTestEnvironment(new HeldDisplay);
