#pragma once

#include <string>
#include <vector>

#include "engine/core/Behavior.h"

// An area that hurts the player: the player controller subtracts "Damage" from the player's health
// when the player's feet step on its picture, a disc (a pool, a pit). Every hazard's sprite is
// scaled 4 times and its collider is the square round the disc, whatever its file says. The damage
// over time and the hazard type are shown and edited only by the editor's hazard inspector; they
// are not stored in files, so a loaded hazard always has 1 and the default type.
class Hazard : public Behavior {
public:
    // The drawn disc's radius over the sprite's width: the hazard pictures' discs, at half
    // opacity, are 113 of their 128 pixels across.
    static constexpr float kDrawnRadius = 113.0f / 256.0f;
    static constexpr float kSpriteScale = 4.0f;

    // Fixes the entity's scale and collider size, adding the two components when missing.
    void Init() override;

#ifdef VONN_EDITOR
    // "default hazard", "Hole", "Lava", in type order.
    static const std::vector<std::string>& GetHazardTypeNames();
    // The name of a type; "default hazard" for anything but 1 and 2.
    static std::string GetHazardTypeName(int type);
    // 1 and 2 are taken as they are, anything else becomes the default type 0.
    void SetHazardType(int type);
    int GetHazardType() const {
        return hazardType;
    }
#endif

    int damage = 10;
    int damageOverTime = 1;

    RTTR_ENABLE(Behavior)

#ifdef VONN_EDITOR
private:
    // The type is the inspector's alone: the game never reads it.
    int hazardType = 0;
#endif
};
