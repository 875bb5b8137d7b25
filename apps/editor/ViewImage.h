#pragma once

// A view's render target shown in the current GUI window, as ImGui::Image would show it with its
// rows flipped. Drawn texel for pixel at a whole-pixel place, the picture is copied without
// filtering or blending, which a software renderer does as a plain copy of memory rather than
// shading each pixel of the view; otherwise it is an ordinary GUI image. Needs the GL context.

#include <imgui.h>

#include <cstdint>
#include <vector>

#include "apps/editor/WindowBackground.h"

namespace Editor {

// texture: the target's colour texture (0 shows nothing); textureWidth and textureHeight its size.
void ShowViewImage(std::uint32_t texture, int textureWidth, int textureHeight, const ImVec2& size);

// The parts of their windows that this frame's view copies replace whole: what lies under them
// need not be drawn.
std::vector<CoveredArea> ShownViewAreas();

}  // namespace Editor
