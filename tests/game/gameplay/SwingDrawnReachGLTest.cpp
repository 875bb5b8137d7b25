#include <algorithm>
#include <functional>
#include <iterator>

#include "SwingScene.h"
#include "engine/graphics/Animation.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/Slot.h"
#include "platform/skeleton/SlotData.h"

namespace {

// The half widths of the feet boxes of the player and of both enemies.
constexpr float kPlayerHalfWidth = 0.6f;
constexpr float kKnightHalfWidth = 0.9f;
constexpr float kCaptainHalfWidth = 1.8f;

class SwingDrawnReachGLTest : public SwingScene {
protected:
    // How far in front of the entity's middle its blade (the "weapon" slot) is drawn in the pose
    // the animation system left it in, in world units: the corners of its quad placed as the
    // renderer places the skeleton's mesh, by the entity's position and scale.
    float BladeReach(Entity entity) {
        const Animation* animation = world.GetComponent<Animation>(entity);
        const glm::vec3 scale = world.GetComponent<Scale>(entity)->value;
        const float facing = scale.x < 0.0f ? 1.0f : -1.0f;
        float reach = -1000.0f;
        for (const spine::Slot& slot : animation->GetSkeleton()->getSlots()) {
            if (slot.getData().name != "weapon") continue;
            const auto* blade = dynamic_cast<const spine::RegionAttachment*>(slot.getAttachment());
            if (blade == nullptr) continue;
            float corners[8];
            blade->computeWorldVertices(slot.getBone(), corners, 0, 2);
            for (int corner = 0; corner < 4; ++corner) {
                reach = std::max(reach, scale.x * corners[2 * corner] * facing);
            }
        }
        return reach;
    }

    // The furthest the blade is drawn in the frames the player's attack has a hitbox, the player
    // facing right.
    float PlayerBladeReach(int attack) {
        PressAttack(attack);
        float reach = -1000.0f;
        const PlayerController* controller = world.GetComponent<PlayerController>(player);
        for (int frame = 0; frame < 128 && controller->GetState() != PlayerState::Idle; ++frame) {
            Frame();
            if (world.GetEntityByName("PlayerHitbox").IsValid()) {
                reach = std::max(reach, BladeReach(player));
            }
        }
        return reach;
    }

    // The furthest the blade is drawn in the frames of one melee swing in which the enemy has a
    // hitbox: the knight makes one as its swing starts, the captain one every frame of it.
    float EnemyBladeReach(const char* archetype) {
        // Out of the reach of its own swing, which would hurt the player for a while.
        const Entity enemy = PlaceEnemy(archetype, {8.0f, 0.0f});
        const bool firstFrameOnly = world.GetComponent<EnemyBehavior>(enemy) != nullptr;
        const std::function<bool()> swinging = StartSwing(enemy);
        float reach = -1000.0f;
        for (int frame = 0; frame < 128 && swinging(); ++frame) {
            Frame();
            if (frame == 0 || !firstFrameOnly) reach = std::max(reach, BladeReach(enemy));
        }
        world.DestroyEntity(enemy);
        Frame();
        return reach;
    }
};

// What each swing's blade is drawn reaching, in front of the swinger's middle, in the frames its
// hitbox is there; and that the hitbox is never short of it: an enemy whose box the drawn blade of
// the player's swing touches is struck, and a player whose box an enemy's blade touches is hurt.
// The blade is drawn from the hand back along the arm, so that the hitboxes (the light swing 3.2
// ahead of the player's middle, the heavy 3.8, the knight's 3.3 and the captain's 4.2 ahead of
// theirs) reach well beyond it.
TEST_F(SwingDrawnReachGLTest, EverySwingReachesAtLeastAsFarAsItsBladeIsDrawn) {
    const struct {
        const char* swing;
        int attack;             // the player's, or -1 for the enemy's own
        const char* archetype;  // the enemy struck or swinging
        float bodyHalf;         // the half width of the swinger's feet box
        float drawn;
    } cases[] = {
        {"the first light swing", 0, "MeleeEnemy", kPlayerHalfWidth, 0.79f},
        {"the second light swing", 0, "MeleeEnemy", kPlayerHalfWidth, 0.73f},
        {"the third light swing", 0, "MeleeEnemy", kPlayerHalfWidth, 0.48f},
        {"the heavy swing", 1, "MeleeEnemy", kPlayerHalfWidth, 0.19f},
        {"the knight's swing", -1, "MeleeEnemy", kKnightHalfWidth, 0.05f},
        {"the captain's swing", -1, "CaptainEnemy", kCaptainHalfWidth, 1.70f},
    };
    // All drawn first: each light press plays the next swing of the combo.
    float drawn[std::size(cases)];
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const auto& test = cases[row];
        drawn[row] =
            test.attack >= 0 ? PlayerBladeReach(test.attack) : EnemyBladeReach(test.archetype);
        EXPECT_NEAR(drawn[row], test.drawn, 0.1f) << test.swing;
    }
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const auto& test = cases[row];
        // Where the blade is drawn within the swinger's own box, the other's box touches that.
        const float reach = std::max(drawn[row], test.bodyHalf) - 0.05f;
        if (test.attack >= 0) {
            EXPECT_TRUE(Strikes(test.archetype, test.attack, {reach + kKnightHalfWidth, 0.0f}))
                << test.swing;
        } else {
            EXPECT_TRUE(Hurts(test.archetype, {reach + kPlayerHalfWidth, 0.0f})) << test.swing;
        }
    }
}

}  // namespace
