#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Restarts the highest level a door has recorded (the main menu when none has) and clears the
// record.
class Retry : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
