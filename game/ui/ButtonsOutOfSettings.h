#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Leaves the settings page: back to the pause menu, or to the main menu it was opened over.
class OutOfSettings : public Button {
public:
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
