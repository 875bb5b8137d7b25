#pragma once

// While it lives, pressing Shift five times does not raise the operating system's sticky-keys
// prompt over the game; the user's setting comes back unchanged when it goes. Only Windows has
// such a prompt: elsewhere the guard does nothing.
class StickyKeysGuard {
public:
    StickyKeysGuard();
    ~StickyKeysGuard();
    StickyKeysGuard(const StickyKeysGuard&) = delete;
    StickyKeysGuard& operator=(const StickyKeysGuard&) = delete;

#ifdef _WIN32
private:
    // The flags read at start; restored only when they could be read.
    unsigned long savedFlags = 0;
    bool saved = false;
#endif
};
