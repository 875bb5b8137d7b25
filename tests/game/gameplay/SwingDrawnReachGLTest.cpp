#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "SwingScene.h"
#include "engine/core/Collider.h"
#include "engine/graphics/Animation.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/Slot.h"
#include "platform/skeleton/SlotData.h"
#include "support/TestSystems.h"

namespace {

// How far a blade drawn at its strike may fall short of its hitbox's front, or pass it.
constexpr float kDrawnSlack = 0.5f;

class SwingDrawnReachGLTest : public SwingScene {
protected:
    // One frame of a swing, as it is drawn: how far ahead of the swinger's middle the blade is
    // drawn, and the front of the swing's hitbox when one takes part in the frame's collisions.
    struct Sample {
        float blade;
        bool hitbox;
        float front;
    };

    // The frames of a swing, the samples taken after the frame's animation and collisions, before
    // the frame's removals take an enemy's one-pass hitbox away.
    struct Swing {
        std::vector<Sample> frames;

        // The furthest the blade is drawn.
        float Strike() const {
            return Furthest([](const Sample&) { return true; });
        }
        // The furthest the blade is drawn while a hitbox is there.
        float StrikeWithHitbox() const {
            return Furthest([](const Sample& sample) { return sample.hitbox; });
        }
        // The least the blade is drawn while a hitbox is there.
        float LeastWithHitbox() const {
            float least = 1000.0f;
            for (const Sample& sample : frames) {
                if (sample.hitbox) least = std::min(least, sample.blade);
            }
            return least;
        }
        float Front() const {
            for (const Sample& sample : frames) {
                if (sample.hitbox) return sample.front;
            }
            return -1000.0f;
        }

    private:
        float Furthest(const std::function<bool(const Sample&)>& counted) const {
            float furthest = -1000.0f;
            for (const Sample& sample : frames) {
                if (counted(sample)) furthest = std::max(furthest, sample.blade);
            }
            return furthest;
        }
    };

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SwingScene::SetUp());
        world.GetSystemManager().AddSystem("LateSystem");
    }

    void TearDown() override {
        LateSystem::actions = {};
        Journal().clear();
        SwingScene::TearDown();
    }

    // How far ahead of the swinger's middle, the way it faces, a point of x lies.
    float Ahead(Entity swinger, float x) {
        const bool facingRight = world.GetComponent<Scale>(swinger)->value.x < 0.0f;
        const float middle = world.GetComponent<Position>(swinger)->value.x;
        return facingRight ? x - middle : middle - x;
    }

    // How far in front of the entity's middle its blade (the "weapon" slot) is drawn in the pose
    // the animation system left it in, in world units: the corners of its quad placed as the
    // renderer places the skeleton's mesh, by the entity's position and scale.
    float BladeReach(Entity entity) {
        const Animation* animation = world.GetComponent<Animation>(entity);
        const glm::vec3 scale = world.GetComponent<Scale>(entity)->value;
        const float middle = world.GetComponent<Position>(entity)->value.x;
        float reach = -1000.0f;
        for (const spine::Slot& slot : animation->GetSkeleton()->getSlots()) {
            if (slot.getData().name != "weapon") continue;
            const auto* blade = dynamic_cast<const spine::RegionAttachment*>(slot.getAttachment());
            if (blade == nullptr) continue;
            float corners[8];
            blade->computeWorldVertices(slot.getBone(), corners, 0, 2);
            for (int corner = 0; corner < 4; ++corner) {
                reach = std::max(reach, Ahead(entity, middle + scale.x * corners[2 * corner]));
            }
        }
        return reach;
    }

    // Samples every frame of the swing, whose hitboxes bear the name, until it ends.
    Swing Record(Entity swinger, const char* hitboxName, const std::function<bool()>& swinging) {
        Swing swing;
        LateSystem::actions.onUpdate = [&](World&) {
            const Entity hitbox = world.GetEntityByName(hitboxName);
            float front = -1000.0f;
            if (hitbox.IsValid()) {
                const float x = world.GetComponent<Position>(hitbox)->value.x;
                const Collider* box = world.GetComponent<Collider>(hitbox);
                const float half = 0.5f * box->size.x;
                front = std::max(Ahead(swinger, x + box->offset.x - half),
                                 Ahead(swinger, x + box->offset.x + half));
            }
            swing.frames.push_back({BladeReach(swinger), hitbox.IsValid(), front});
        };
        for (int frame = 0; frame < 256 && swinging(); ++frame) Frame();
        LateSystem::actions = {};
        return swing;
    }

    // The player's attack (0 light, 1 heavy), facing right, from its press until it stands idle.
    Swing PlayerSwing(int attack) {
        const PlayerController* controller = world.GetComponent<PlayerController>(player);
        PressAttack(attack);
        return Record(player, "PlayerHitbox",
                      [controller] { return controller->GetState() != PlayerState::Idle; });
    }

    // One melee swing of an enemy of the archetype, out of reach of the player.
    Swing EnemySwing(const char* archetype) {
        const Entity enemy = PlaceEnemy(archetype, {8.0f, 0.0f});
        const Swing swing = Record(enemy, "EnemyAttack", StartSwing(enemy));
        world.DestroyEntity(enemy);
        Frame();
        return swing;
    }
};

// Each swing is drawn as it strikes: its blade, drawn outward from the hand, reaches at its strike
// to within half a unit of its hitbox's front, and the hitbox is there while the blade is drawn
// striking. The player's blade reaches about the front of the light swing (3.2 ahead of its middle)
// and of the heavy (3.8), the knight's about 3.3 ahead of its middle and the captain's 4.2. An
// enemy's swing hurts only while its blade is drawn striking, not as it winds up: the player reads
// the wind-up and has its time to answer.
TEST_F(SwingDrawnReachGLTest, EverySwingStrikesWhereAndWhenItsBladeIsDrawn) {
    const struct {
        const char* swing;
        int attack;             // the player's, or -1 for the enemy's own
        const char* archetype;  // the enemy swinging
    } cases[] = {
        {"the first light swing", 0, nullptr},    {"the second light swing", 0, nullptr},
        {"the third light swing", 0, nullptr},    {"the heavy swing", 1, nullptr},
        {"the knight's swing", -1, "MeleeEnemy"}, {"the captain's swing", -1, "CaptainEnemy"},
    };
    // In order: each light press plays the next swing of the combo.
    for (const auto& test : cases) {
        const Swing swing =
            test.attack >= 0 ? PlayerSwing(test.attack) : EnemySwing(test.archetype);
        ASSERT_GT(swing.Front(), 0.0f) << test.swing << " made no hitbox";
        EXPECT_NEAR(swing.StrikeWithHitbox(), swing.Front(), kDrawnSlack) << test.swing;
        EXPECT_LE(swing.Strike(), swing.Front() + kDrawnSlack) << test.swing;
        EXPECT_GE(swing.StrikeWithHitbox(), swing.Strike() - 0.1f)
            << test.swing << ": no hitbox while the blade is drawn at its strike";
        if (test.attack < 0) {
            EXPECT_GE(swing.LeastWithHitbox(), swing.Strike() - kDrawnSlack)
                << test.swing << " hurts while its blade is not drawn striking";
        }
    }
}

}  // namespace
