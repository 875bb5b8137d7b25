/*
 * On Windows the constructor saves the sticky-keys flags and clears the shortcut bits, and the
 * destructor writes the saved flags back.
 */
#include "platform/os/StickyKeysGuard.h"

#ifdef _WIN32
#include <windows.h>

namespace {

// The shortcut-active and shortcut-confirm bits; clearing them stops the Shift shortcut from
// raising the prompt.
constexpr DWORD HotKeyBits = SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY;

bool WriteFlags(DWORD flags) {
    STICKYKEYS keys{sizeof(STICKYKEYS), flags};
    return SystemParametersInfoA(SPI_SETSTICKYKEYS, sizeof(STICKYKEYS), &keys, 0) != FALSE;
}

}  // namespace

StickyKeysGuard::StickyKeysGuard() {
    STICKYKEYS keys{sizeof(STICKYKEYS), 0};
    saved = SystemParametersInfoA(SPI_GETSTICKYKEYS, sizeof(STICKYKEYS), &keys, 0) != FALSE;
    if (!saved) return;
    savedFlags = keys.dwFlags;
    // Every other flag, including whether sticky keys are on, is kept.
    WriteFlags(keys.dwFlags & ~HotKeyBits);
}

StickyKeysGuard::~StickyKeysGuard() {
    if (saved) WriteFlags(static_cast<DWORD>(savedFlags));
}
#else
StickyKeysGuard::StickyKeysGuard() = default;
StickyKeysGuard::~StickyKeysGuard() = default;
#endif
