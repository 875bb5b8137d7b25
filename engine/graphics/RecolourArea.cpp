/*
 * Builds RecolourArea values for the common shapes: the whole picture drawn, the whole picture
 * dark, or four bands around a centred hole. It also tests whether the dark rectangle spans the
 * picture.
 */
#include "engine/graphics/RecolourArea.h"

#include <cmath>

namespace Graphics {

namespace {
const RecolourArea::Rectangle WholePicture(0.0f, 0.0f, 1.0f, 1.0f);
constexpr float EdgeMargin = 1e-3f;
}  // namespace

RecolourArea RecolourArea::Everywhere() {
    RecolourArea area;
    area.AddDrawn(WholePicture);
    return area;
}

RecolourArea RecolourArea::AllDark() {
    RecolourArea area;
    area.dark = WholePicture;
    return area;
}

// The four bands around the hole: below and above it across the whole width, beside it between.
RecolourArea RecolourArea::AroundCentre(glm::vec2 holeHalfSize) {
    // A half-size of zero or less leaves no hole, so the whole picture is drawn.
    if (holeHalfSize.x <= 0.0f || holeHalfSize.y <= 0.0f) return Everywhere();
    const glm::vec2 low = glm::vec2(0.5f) - holeHalfSize;
    const glm::vec2 high = glm::vec2(0.5f) + holeHalfSize;
    RecolourArea area;
    area.AddDrawn({0.0f, 0.0f, 1.0f, low.y});
    area.AddDrawn({0.0f, high.y, 1.0f, 1.0f});
    area.AddDrawn({0.0f, low.y, low.x, high.y});
    area.AddDrawn({high.x, low.y, 1.0f, high.y});
    return area;
}

RecolourArea RecolourArea::AroundEllipse(glm::vec2 radii) {
    // The largest rectangle inside an ellipse has half-size radii/√2. Radii (0.5, 0.5) give about
    // 0.3526 after the margin, a hole from 0.1474 to 0.8526.
    return AroundCentre(radii * std::sqrt(0.5f) - EdgeMargin);
}

void RecolourArea::AddDrawn(const Rectangle& rectangle) {
    // Rectangles past MaxDrawn are not stored.
    if (drawnCount < MaxDrawn) drawn[static_cast<std::size_t>(drawnCount++)] = rectangle;
}

bool RecolourArea::DarkensAll() const {
    // The default dark rectangle is all zeros and empty, so this holds only once dark is set to
    // cover 0 to 1 on both axes.
    return dark.x <= 0.0f && dark.y <= 0.0f && dark.z >= 1.0f && dark.w >= 1.0f;
}

}  // namespace Graphics
