#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Leaves the pause and hides the cursor again.
class Resume : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)
};

}  // namespace Buttons
