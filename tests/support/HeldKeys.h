#pragma once

// Keys held down through the input layer from frame to frame, as fingers hold them: a key named
// goes down once, and goes up when it is no longer named.

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <set>

#include "engine/core/Input.h"

class HeldKeys {
public:
    void Hold(const std::set<int>& keys) {
        for (int key : held) {
            if (!keys.count(key)) HandleKeyEvent(key, GLFW_RELEASE, false);
        }
        for (int key : keys) {
            if (!held.count(key)) HandleKeyEvent(key, GLFW_PRESS, true);
        }
        held = keys;
    }

    const std::set<int>& Get() const { return held; }

private:
    std::set<int> held;
};
