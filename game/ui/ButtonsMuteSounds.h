#pragma once

#include "game/ui/Button.h"

namespace Buttons {

// Mutes and unmutes the master volume; it shows no hover or press feedback, only its active face
// while muted and its static face otherwise.
//
// The muted flag follows the sound as it is when the button starts (Init, which a button spawned
// from an archetype gets after its copy is made, so a page opened while muted shows it muted).
// Muting when the volume is already 0 (turned down to nothing) keeps the volume
// chosen before it as the one to restore, so no sequence of presses loses it.
class MuteSounds : public Button {
public:
    MuteSounds();

    void Init() override;
    void InitTextures() override;
    void OnPress() override;

    bool IsMuted() const { return muted; }

    RTTR_ENABLE(Button)

private:
    bool muted = false;
};

}  // namespace Buttons
