#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Asks whether to leave the game.
class Exit : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
