#pragma once

// A view's render target shown in the current GUI window, as ImGui::Image would show it with its
// rows flipped. Drawn texel for pixel at a whole-pixel place, the picture is copied without
// filtering or blending, which a software renderer does as a plain copy of memory rather than
// shading each pixel of the view; otherwise it is an ordinary GUI image. Needs the GL context.

#include <imgui.h>

#include <cstdint>

namespace Editor {

// texture: the target's colour texture (0 shows nothing); textureWidth and textureHeight its size.
void ShowViewImage(std::uint32_t texture, int textureWidth, int textureHeight, const ImVec2& size);

// Between ImGui::Render and the drawing of its data: the windows' backgrounds are not shaded under
// the views this frame copies, which cover them (the picture stays the same). A window whose
// background is not one whole-pixel rectangle first in its list is left as it is.
void ClipBackgroundsUnderViews();

}  // namespace Editor
