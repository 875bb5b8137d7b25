#pragma once

#include "platform/skeleton/ConstraintData.h"

namespace spine {

struct SlotData;

// Where the first bone sits on the path: a distance along it, or a share of its length.
enum class PositionMode { Fixed, Percent };
// How far apart the bones sit: each bone's own length plus spacing, a fixed distance, or a share of
// the path's length.
enum class SpacingMode { Length, Fixed, Percent };
// How the bones turn: along the path's tangent, towards the next bone, or towards it and scaled to
// reach it.
enum class RotateMode { Tangent, Chain, ChainScale };

// The setup of a path constraint: bones placed along the path attachment of the target slot.
struct PathConstraintData : ConstraintData {
    SlotData* target = nullptr;
    PositionMode positionMode = PositionMode::Percent;
    SpacingMode spacingMode = SpacingMode::Length;
    RotateMode rotateMode = RotateMode::Tangent;
    float offsetRotation = 0, position = 0, spacing = 0;
    float rotateMix = 1, translateMix = 1;
};

}  // namespace spine
