#pragma once

// The game view, titled "Game": the play-mode toolbar ("Play"/"Stop", "Pause", "Step") with a
// frames-per-second readout and, in play mode, a coloured notice and frame around the view; and the
// world drawn into the editor's game view target as a 16:9 image centred in the window, as the game
// shows it: the editor's debug lines (collider outlines, handles) show in the scene view only. It
// is where the world is updated each editor frame: wholly in play mode, as the game does, and only
// through the systems marked to run in the editor otherwise. While no game window exists the world
// stands still.

#include <imgui.h>

#include <optional>

#include "apps/editor/EditorWindowBlocks.h"

class GameWindow : public EditorWindowBlocks {
public:
    GameWindow();
    void Draw() override;

    // The largest 16:9 picture that fits the space, in whole pixels; the rest is left as bars.
    static ImVec2 LetterboxedSize(float availableWidth, float availableHeight);

    RTTR_ENABLE(EditorWindowBlocks)

private:
    void DrawToolbar();
    void RefreshFramesPerSecond();
    // Places the image and hands its rectangle to the mouse mapping and the game view target.
    void PlaceGameView(float& width, float& height);
    void UpdateWorld();
    // Frames the image in the play-mode colour.
    void FramePlayingView();

    float shownFramesPerSecond = 0.0f;
    // The GUI time of the last refresh; none before the first frame.
    std::optional<double> framesPerSecondShownAt;
};
