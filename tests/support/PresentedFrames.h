#pragma once

// Counts the frames that a program's X window presents, as the test X server reports them: each
// buffer swap draws the whole window, which the X damage extension reports as one event covering
// it. A real-window test waits for frames after an input, with a deadline, rather than for a
// fixed time: a loaded machine draws fewer frames in the same time, and an idle one more.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <functional>
#include <string>

#include "support/WaitFor.h"

class PresentedFrames {
public:
    // windowId as xdotool prints it. The window may close while it is watched (the program ends):
    // the X errors that follow are ignored, and waits then end at their deadline.
    explicit PresentedFrames(const std::string& windowId) : display(XOpenDisplay(nullptr)) {
        if (display == nullptr) return;
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        int errorBase = 0;
        if (!XDamageQueryExtension(display, &damageEventBase, &errorBase)) return;
        damage = XDamageCreate(display, std::stoul(windowId), XDamageReportRawRectangles);
        XSync(display, False);
    }
    ~PresentedFrames() {
        if (display == nullptr) return;
        if (damage != 0) XDamageDestroy(display, damage);
        XCloseDisplay(display);
    }
    PresentedFrames(const PresentedFrames&) = delete;
    PresentedFrames& operator=(const PresentedFrames&) = delete;

    // The frames presented until now do not count towards the next wait.
    void Forget() { Count(); }

    // Waits until the window has presented count frames since the last wait or Forget; false at
    // the deadline, or as soon as ended answers true (the program is gone and draws no more).
    bool Wait(
        int count, std::chrono::milliseconds deadline,
        const std::function<bool()>& ended = [] { return false; }) {
        int seen = 0;
        WaitFor(
            [&] {
                seen += Count();
                return seen >= count || ended();
            },
            deadline, std::chrono::milliseconds(5));
        return seen >= count;
    }

private:
    // The frames reported since the last call.
    int Count() {
        if (damage == 0) return 0;
        int frames = 0;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEventBase + XDamageNotify) continue;
            // A swap redraws the whole window. The server's software cursor damages only the few
            // pixels it covers when the mouse moves: that is no frame.
            const auto& damaged = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (damaged.area.width == damaged.geometry.width &&
                damaged.area.height == damaged.geometry.height) {
                ++frames;
            }
        }
        return frames;
    }

    Display* display;
    Damage damage = 0;
    int damageEventBase = 0;
};
