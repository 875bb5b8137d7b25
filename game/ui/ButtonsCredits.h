#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Swaps the settings page for the scrolling credits.
class Credits : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
