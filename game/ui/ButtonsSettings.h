#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Leaves the pause menu for the settings page.
class Settings : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
