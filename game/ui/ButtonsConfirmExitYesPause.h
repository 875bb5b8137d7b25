#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Leaves the pause and the level for the main menu, which starts unpaused.
class ConfirmExitYesPause : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
