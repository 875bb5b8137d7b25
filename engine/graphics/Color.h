#pragma once

#include <glm/vec4.hpp>
#include <rttr/type>

namespace Graphics {

// An RGBA colour, reflected as "Color" with the channels "r", "g", "b", "a", so colours round-trip
// through world files and show in the inspector. Channels are plain floats, normally 0 to 1, never
// clamped. A default colour is transparent black.
class Color {
public:
    Color() = default;
    Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    explicit Color(const glm::vec4& value) : r(value.x), g(value.y), b(value.z), a(value.w) {}
    Color(const Color&) = default;
    Color& operator=(const Color&) = default;
    virtual ~Color() = default;

    glm::vec4 ToVec4() const { return {r, g, b, a}; }

    // Channel-wise from + (to - from) * t; t is not clamped, so it extrapolates outside 0 to 1.
    static Color Lerp(const Color& from, const Color& to, float t);

    bool operator==(const Color& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color& other) const { return !(*this == other); }

    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    RTTR_ENABLE()
};

}  // namespace Graphics
