#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Opens the settings page over the main menu, whose buttons wait under it.
class SettingsMainMenu : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
