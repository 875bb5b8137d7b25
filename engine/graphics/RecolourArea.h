#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Graphics {

// Where a recolouring pass (PostProcessingPass::PrepareRecolour) changes the picture this frame, in
// fractions of the picture's width and height from its lower left corner, each holding the pixels
// whose centres lie in it. The pass turns every pixel of `dark` opaque black, whatever the pixel
// held; it changes no pixel outside `dark` and the `drawn` rectangles, which overlap neither
// `dark` nor each other (a pixel drawn twice would be recoloured twice). The in-place draw clears
// the dark part and draws only the drawn rectangles (Graphics::RecolourInPlace), which on a
// software rasteriser costs what the pixels it covers cost.
struct RecolourArea {
    // (left, bottom, right, top); empty unless left < right and bottom < top.
    using Rectangle = glm::vec4;
    static constexpr int MaxDrawn = 4;

    // The pass may change any pixel.
    static RecolourArea Everywhere();
    // The pass turns the whole picture black.
    static RecolourArea AllDark();
    // The pass may change any pixel but those of the centred rectangle of half size holeHalfSize.
    static RecolourArea AroundCentre(glm::vec2 holeHalfSize);
    // The pass may change any pixel but those inside the centred ellipse of those radii: drawn
    // around the rectangle that fits inside it, a little smaller, so that the pixels on its edge,
    // which the shader's own rounding decides, are drawn.
    static RecolourArea AroundEllipse(glm::vec2 radii);

    void AddDrawn(const Rectangle& rectangle);
    // Whether the pass leaves nothing of the picture before it: `dark` spans all of it.
    bool DarkensAll() const;

    Rectangle dark{0.0f};
    std::array<Rectangle, MaxDrawn> drawn{};
    int drawnCount = 0;
    // The pass adds no colour, only keeps a share of it, and turns a pixel opaque only where it
    // keeps none: recolouring a layer and then laying it over a recoloured picture then gives what
    // laying it over the picture and recolouring the whole gives.
    bool darkensOnly = false;
};

}  // namespace Graphics
