#pragma once

#include "engine/core/Behavior.h"

class DeathVignettePostProcessing;

// The low-health screen effect on the camera: while enabled it pulses the intensity of the first
// DeathVignettePostProcessing in its entity's "Passes"; while disabled it holds it at 0. The player
// controller enables and disables it every frame. The pulse follows the game time, so it freezes
// while the time scale is 0 and does not restart when enabled again. Without a vignette pass it
// does nothing. The pass is looked up every frame, never kept: the editor may take the
// post-processing component or its passes away while the game runs.
class DeathVignetteBehavior : public Behavior {
public:
    // Adds the post-processing component when missing.
    void Init() override;
    void Update() override;

    void Enable() { enabled = true; }
    void Disable() { enabled = false; }

    // The enabled intensity at a game time in seconds: |sin(t + pi) + sin(5 t)|, at most 0.5.
    static float PulseIntensity(double time);

    RTTR_ENABLE(Behavior)

private:
    // The first vignette pass of "Passes" ("UI Passes" are not searched), or null.
    DeathVignettePostProcessing* FindVignettePass() const;

    bool enabled = false;
};
