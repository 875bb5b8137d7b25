#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Starts the fade-out into the first level; acts once, the world it stands in is replaced.
class Play : public Button {
public:
    void InitTextures() override;
    void OnPress() override;

    RTTR_ENABLE(Button)

private:
    bool pressedOnce = false;
};

}  // namespace Buttons
