#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Swaps the controls page for the settings page.
class BackToSettings : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
