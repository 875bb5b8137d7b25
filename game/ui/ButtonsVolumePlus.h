#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Turns the master volume up a step.
class VolumePlus : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
