#pragma once

#include <array>
#include <string>

#include "engine/core/Behavior.h"

class TransitionPostProcessing;

// Sweeps the transition passes of its entity (the camera) over a given time: the first
// TransitionPostProcessing of "Passes" and the first of "UI Passes". Doors start ordinary
// transitions, the player's death and the game-over screen death transitions; callers poll IsDone.
//
// The offset runs from `from` past `to`: t = elapsed / duration x 2.2, offset = (1 - t) from + t
// to, each frame before that frame's time is added, so the first frame shows `from`. It advances by
// the time-scaled frame time and stands still while the time scale is 0. It shows the world rather
// than being part of it, so it also moves while the fade-in after a world change holds the world's
// time: the game-over world opens under that fade, not after it. The passes keep the last
// offset and shader when the motion ends; a frame that ends it before the offset reached `to` shows
// the end (t = 2.2) instead.
//
// Every started transition finishes after its duration, even when a pass is missing (the present
// one moves alone) or the duration is 0 or less (the end offset is shown at once). A behaviour that
// was never started (one read from a world file) leaves the passes alone and is not done. The
// passes are looked up again at every start and every frame, never trusted from an earlier one:
// the editor may take the post-processing component or its passes away while the game runs.
class TransitionBehavior : public Behavior {
public:
    void Update() override;

    // Restarts the motion with the "transition_pp" shader on both passes.
    void StartTransition(float duration, float from, float to);
    // Restarts the motion with the "transition_death_pp" shader on both passes; the shader stays
    // until the next start of either kind.
    void StartDeathTransition(float duration, float from, float to);
    bool IsDone() const { return done; }
    // Whether the transition covers the world now: while it moves, and after a motion that ended
    // dark (a fade-out), until the next start.
    bool HidesWorld() const { return started && (!done || endsDark); }

    RTTR_ENABLE(Behavior)

private:
    // The first transition pass of "Passes" and of "UI Passes", null where there is none.
    using Passes = std::array<TransitionPostProcessing*, 2>;
    Passes FindPasses() const;
    static void SetOffsets(const Passes& passes, float offset);
    float OffsetAt(float t) const;
    void Begin(const std::string& shaderName, float duration, float from, float to, bool darkens);

    float from = 0.0f;
    float to = 0.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;
    bool started = false;
    bool done = false;
    bool endsDark = false;
};
