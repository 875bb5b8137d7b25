#pragma once

#include "engine/core/Behavior.h"

// Sits on a knight's stun marker beside its Follower: keeps the marker invisible and shows it,
// turning once a second, only while the followed knight is stunned. A marker without a Follower,
// or following something that is not a knight, stays hidden.
class StateTriggerComponent : public Behavior {
public:
    void Init() override;
    void Update() override;

    RTTR_ENABLE(Behavior)

private:
    void SetAlpha(float alpha);

    bool initialised = false;
    // The alpha last given to the renderer; none yet before Init.
    float shownAlpha = -1.0f;
};
