#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Ends the program after this frame.
class ConfirmExitYes : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
