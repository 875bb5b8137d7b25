/*
 * Implements the linear colour blend and registers Color with RTTR, so its four constructors and
 * channels can be reached by name.
 */
#include "engine/graphics/Color.h"

#include <rttr/registration>

namespace Graphics {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // Example: from r 0.2 to r 0.6 at t 0.5 gives 0.2 + 0.4 * 0.5 = 0.4, and t 2 gives 1.0.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace Graphics

RTTR_REGISTRATION {
    using Graphics::Color;
    rttr::registration::class_<Color>("Color")
        .constructor<>()(rttr::policy::ctor::as_object)
        .constructor<const Color&>()(rttr::policy::ctor::as_object)
        .constructor<float, float, float, float>()(rttr::policy::ctor::as_object)
        .constructor<const glm::vec4&>()(rttr::policy::ctor::as_object)
        .property("r", &Color::r)
        .property("g", &Color::g)
        .property("b", &Color::b)
        .property("a", &Color::a);
}
