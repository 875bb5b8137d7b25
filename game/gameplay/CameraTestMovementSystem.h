#pragma once

#include "engine/core/System.h"

// For trying a world out by hand: W, S, D and A pan every camera, Q and E zoom it out and in
// (one key at a time, in that order of precedence), scaled by the frame time. A camera is never
// zoomed in below an orthographic size of 1.
class CameraTestMovementSystem : public System {
public:
    CameraTestMovementSystem(EntityList& entities, World& world);

    void Update() override;

    RTTR_ENABLE(System)
};
