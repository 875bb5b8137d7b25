/*
 * Draws a small overlay window just below the current window's top-left corner each frame. It
 * shows the normalised mouse position, the gizmo toolbar, the GUI library's frame rate and a frame
 * count taken about once a second. Its right-click menu chooses the corner or closes the overlay.
 * Draw calls SampleFrameRate and DrawCornerMenu between Begin and End, so the menu attaches to the
 * overlay window.
 */
#include "apps/editor/StatsOverlay.h"

#include <imgui.h>

#include "apps/editor/GizmoToolbar.h"
#include "engine/core/FrameTime.h"

void StatsOverlay::Draw() {
    const ImVec2 anchor = ImGui::GetWindowPos();
    // Bit 0 of corner picks a right pivot and bit 1 a bottom pivot; for example, corner 3 gives a
    // pivot of (1, 1).
    const ImVec2 pivot((corner & 1) ? 1.0f : 0.0f, (corner & 2) ? 1.0f : 0.0f);
    ImGui::SetNextWindowPos(ImVec2(anchor.x, anchor.y + 2.0f * distance), ImGuiCond_Always, pivot);
    ImGui::SetNextWindowBgAlpha(backgroundAlpha);
    windowFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                  ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                  ImGuiWindowFlags_NoNav;
    if (corner != -1) windowFlags |= ImGuiWindowFlags_NoMove;
    ImGui::Begin("Example: Simple overlay", &open, windowFlags);
    ImGui::Separator();
    const ImGuiIO& io = ImGui::GetIO();
    if (ImGui::IsMousePosValid()) {
        // The y axis is flipped, so (0, 0) is the bottom-left of the display; for example, a mouse
        // at (480, 270) on a 1920x1080 display reads (0.25, 0.75).
        ImGui::Text("Mouse Position: (%0.5f,%0.5f)", io.MousePos.x / io.DisplaySize.x,
                    1.0f - io.MousePos.y / io.DisplaySize.y);
    } else {
        ImGui::Text("Mouse Position: <invalid>");
    }
    DrawGizmoToolbar();
    ImGui::Separator();
    SampleFrameRate();
    ImGui::Text("Current FPS [%0.4f]\n", GetFramesPerSecond());
    ImGui::Separator();
    ImGui::Text("Approximate FPS [%05d]\n", approximateFramesPerSecond);
    DrawCornerMenu();
    ImGui::End();
}

void StatsOverlay::SampleFrameRate() {
    currentTime = static_cast<float>(ImGui::GetTime());
    currentFrame = ImGui::GetFrameCount();
    // The value is the count of frames over a span of at least one second, not divided by the
    // span; for example, 60 frames over 1.02 s give 60.
    if (currentTime - lastSampleTime < 1.0f) return;
    approximateFramesPerSecond = currentFrame - frameAtLastSample;
    lastSampleTime = currentTime;
    frameAtLastSample = currentFrame;
}

void StatsOverlay::DrawCornerMenu() {
    if (!ImGui::BeginPopupContextWindow()) return;
    static const char* const labels[] = {"Custom", "Top-left", "Top-right", "Bottom-left",
                                         "Bottom-right"};
    // choice + 1 maps -1..3 onto the five labels, so -1 shows "Custom".
    for (int choice = -1; choice <= 3; ++choice) {
        if (ImGui::MenuItem(labels[choice + 1], nullptr, corner == choice)) corner = choice;
    }
    if (open && ImGui::MenuItem("Close")) open = false;
    ImGui::EndPopup();
}
