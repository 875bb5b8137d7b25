#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Turns the master volume down a step.
class VolumeMinus : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
