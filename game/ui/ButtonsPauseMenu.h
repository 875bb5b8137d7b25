#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// The pause menu's title plate: shows the textures stored with it and does nothing.
class PauseMenu : public Button {
public:
    RTTR_ENABLE(Button)
};

}  // namespace Buttons
