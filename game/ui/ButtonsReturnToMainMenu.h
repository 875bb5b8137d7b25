#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Goes to the main menu.
class ReturnToMainMenu : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
