#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Takes the leave-level question away and shows the pause menu again.
class ConfirmExitNoPause : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
