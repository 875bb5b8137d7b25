#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Switches full screen; its face says whether the window is full screen ("Yes") or not ("No"). A
// switch made elsewhere (the "FullScreen" action) shows on it only after its next press or
// creation.
class Fullscreen : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)

private:
    void ShowWindowMode();
};

}  // namespace Buttons
