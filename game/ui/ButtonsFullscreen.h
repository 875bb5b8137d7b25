#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Switches full screen; its face says whether the window is full screen ("Yes") or not ("No").
// The face follows the window every frame, so a switch made elsewhere (the "FullScreen" action)
// shows on it at once and a press always does what the face says.
class Fullscreen : public Button {
public:
    void InitTextures() override;
    void Update() override;
    void OnPress() override;

    RTTR_ENABLE(Button)

private:
    // Loads the face of the window's present state; the visual state shows it with its sound.
    void LoadWindowModeFace();

    bool showsFullscreen = false;
};

}  // namespace Buttons
