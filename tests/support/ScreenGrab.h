#pragma once

// What the test X server's screen shows, read straight from the server: a real-window test reads
// the screen many times while it waits for a picture, and a screenshot program (writing a PNG and
// reading it back) would take a second or more for each on a loaded machine, during which what it
// waits for (a slain enemy lying before it dissolves) can come and go unseen.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stb/stb_image_write.h>

#include <cstddef>
#include <string>
#include <vector>

struct ScreenGrab {
    int width = 0;
    int height = 0;
    // Three bytes a pixel (red, green, blue), top row first.
    std::vector<unsigned char> pixels;

    // The whole screen of the display the environment names; an empty grab when it cannot be
    // read.
    static ScreenGrab Take() {
        ScreenGrab grab;
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) return grab;
        const ::Window root = DefaultRootWindow(display);
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, root, &attributes);
        XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image != nullptr) {
            grab.Read(*image);
            XDestroyImage(image);
        }
        XCloseDisplay(display);
        return grab;
    }

    // Writes the grab as a PNG, top row first; false when it could not be written.
    bool Save(const std::string& path) const {
        if (width <= 0 || height <= 0) return false;
        return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
    }

private:
    void Read(XImage& image) {
        width = image.width;
        height = image.height;
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
        const int redShift = Shift(image.red_mask);
        const int greenShift = Shift(image.green_mask);
        const int blueShift = Shift(image.blue_mask);
        // The test server's 24-bit screen comes as four bytes a pixel, lowest first: read
        // directly, a thousand times faster than pixel by pixel through Xlib.
        const bool packed = image.bits_per_pixel == 32 && image.byte_order == LSBFirst;
        unsigned char* out = pixels.data();
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const unsigned char*>(image.data) +
                              static_cast<std::size_t>(y) * image.bytes_per_line;
            for (int x = 0; x < width; ++x) {
                const unsigned char* bytes = row + static_cast<std::size_t>(x) * 4;
                const unsigned long pixel = packed ? bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                                         static_cast<unsigned long>(bytes[3]) << 24
                                                   : XGetPixel(&image, x, y);
                *out++ = static_cast<unsigned char>((pixel & image.red_mask) >> redShift);
                *out++ = static_cast<unsigned char>((pixel & image.green_mask) >> greenShift);
                *out++ = static_cast<unsigned char>((pixel & image.blue_mask) >> blueShift);
            }
        }
    }
    // The place of a colour mask's lowest bit.
    static int Shift(unsigned long mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1UL) == 0) {
            mask >>= 1;
            ++shift;
        }
        return shift;
    }
};
