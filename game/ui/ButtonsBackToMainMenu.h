#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Swaps the pause menu for the question whether to leave the level.
class BackToMainMenu : public Button {
public:
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
