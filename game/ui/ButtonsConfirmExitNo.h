#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Takes the exit question away again.
class ConfirmExitNo : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
