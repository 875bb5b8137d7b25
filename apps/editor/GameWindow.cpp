#include "apps/editor/GameWindow.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <rttr/registration>

#include "apps/editor/EditorState.h"
#include "apps/editor/PlayMode.h"
#include "apps/editor/Selection.h"
#include "apps/editor/ViewImage.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/core/WorldLoads.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/Mouse.h"
#include "engine/graphics/RenderTexture.h"
#include "game/ui/DebugWorldKeys.h"

namespace {

const char* const title = "Game";

const ImVec4 playModeColour(1.0f, 0.35f, 0.2f, 1.0f);
// The game's own screen shape.
constexpr float gameAspect = 16.0f / 9.0f;

// A button drawn as pressed while its state is on.
bool ToolbarButton(const char* label, bool highlighted) {
    if (highlighted) {
        ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    }
    const bool pressed = ImGui::Button(label);
    if (highlighted) ImGui::PopStyleColor();
    return pressed;
}

}  // namespace

GameWindow::GameWindow() : EditorWindowBlocks("%s", title) {}

void GameWindow::Draw() {
    DrawToolbar();
    float width = 0.0f;
    float height = 0.0f;
    PlaceGameView(width, height);
    // Keys typed into a text field of the interface are the designer's, not the player's.
    SetInputEnabled(((Editor::playMode && !Editor::paused) || Editor::stepPending) &&
                    !ImGui::GetIO().WantTextInput);
    if (Editor::stepPending) SetFrameTime(ImGui::GetIO().DeltaTime);
    // The view shows what the game shows: the lines the update asks for (collider outlines) stay
    // in their lists for the scene view, which draws them. Those still there were drawn by it.
    DebugDraw::Clear();
    DebugDraw::SetShown(false);
    UpdateWorld();
    DebugDraw::SetShown(true);
    if (Editor::stepPending) Editor::EndStep();

    const RenderTexture& gameView = Editor::GetGameView();
    const GLuint texture = gameView.IsGenerated() ? gameView.GetColorTextures().front() : 0;
    // The target's rows run bottom-up: the flipped coordinates show it upright.
    Editor::ShowViewImage(texture, gameView.GetWidth(), gameView.GetHeight(),
                          ImVec2(width, height));
    if (Editor::playMode) FramePlayingView();
}

// Play mode shows in the view itself: what is edited now ends at Stop.
void GameWindow::FramePlayingView() {
    ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                        ImGui::GetColorU32(playModeColour), 0.0f, 0, 3.0f);
}

void GameWindow::DrawToolbar() {
    const bool playing = Editor::playMode;
    const bool paused = Editor::paused;
    ImGui::SetCursorPosX(ImGui::GetContentRegionAvail().x * 0.5f - 55.0f);
    if (ToolbarButton(playing ? "Stop" : "Play", playing)) {
        if (Editor::playMode) {
            Editor::Stop();
        } else {
            Editor::Play();
        }
    }
    ImGui::SameLine();
    if (ToolbarButton("Pause", paused)) {
        if (Editor::paused) {
            Editor::Resume();
        } else {
            Editor::Pause();
        }
    }
    ImGui::SameLine();
    if (ImGui::Button("Step")) Editor::Step();
    ImGui::SameLine();
    RefreshFramesPerSecond();
    ImGui::Text("FPS: %f", static_cast<double>(shownFramesPerSecond));
    if (!playing) return;
    ImGui::SameLine();
    ImGui::TextColored(playModeColour, paused ? "PLAY MODE (paused): edits end at Stop"
                                              : "PLAY MODE: edits end at Stop");
}

// Refreshed once two seconds have passed, so the figure can be read at any frame rate.
void GameWindow::RefreshFramesPerSecond() {
    constexpr double RefreshSeconds = 2.0;
    const double now = ImGui::GetTime();
    if (framesPerSecondShownAt && now - *framesPerSecondShownAt < RefreshSeconds) return;
    framesPerSecondShownAt = now;
    shownFramesPerSecond = static_cast<float>(GetFramesPerSecond());
}

void GameWindow::PlaceGameView(float& width, float& height) {
    const ImVec2 available = ImGui::GetContentRegionAvail();
    const ImVec2 size = LetterboxedSize(available.x, available.y);
    width = size.x;
    height = size.y;
    // Centred to the whole pixel: at a whole-pixel place the view is copied texel for pixel
    // rather than filtered and blended through the GUI (Editor::ShowViewImage).
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::floor((available.x - width) * 0.5f));
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + std::floor((available.y - height) * 0.5f));
    const ImVec2 windowPosition = ImGui::GetWindowPos();
    const ImVec2 cursor = ImGui::GetCursorPos();
    SetViewportOffset(windowPosition.x + cursor.x, windowPosition.y + cursor.y);
    const int targetWidth = static_cast<int>(width);
    const int targetHeight = static_cast<int>(height);
    // A collapsed or squeezed window keeps the last size: a target of no pixels cannot be drawn.
    if (targetWidth < 1 || targetHeight < 1) return;
    RenderTexture& gameView = Editor::GetGameView();
    gameView.Resize(targetWidth, targetHeight);
    // Without a generated target there is no GL context to set a viewport in.
    if (gameView.IsGenerated()) glViewport(0, 0, targetWidth, targetHeight);
}

ImVec2 GameWindow::LetterboxedSize(float availableWidth, float availableHeight) {
    const float width = std::min(availableWidth, availableHeight * gameAspect);
    return ImVec2(std::floor(width), std::floor(width / gameAspect));
}

void GameWindow::UpdateWorld() {
    World& world = Editor::GetWorld();
    if (!Editor::playMode) {
        world.UpdateEditorSystems();
        return;
    }
    const std::uint64_t loads = GetWorldLoadCount();
    world.Update();
    if (AreDebugWorldModifiersHeld()) HandleDebugWorldKeys(world);
    // The game changed the world (a door, a death, a menu button): the selected ids now name
    // entities of the new world, or none; as after a load, nothing is selected.
    if (GetWorldLoadCount() != loads) Editor::ClearSelection();
}

RTTR_REGISTRATION {
    rttr::registration::class_<GameWindow>("GameWindow")(Editor::WindowTitleMetadata(title))
        .constructor<>();
}
