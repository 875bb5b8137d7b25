#include <functional>

#include "SwingScene.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/PlayerController.h"

namespace {

// A shipped knight or captain that stays at its post and swings once at the player, who stands
// still with its soles at the origin.
class EnemySwingGLTest : public SwingScene {
protected:
    // Whether one melee swing of the enemy, its soles at the offset from the player's, hurts the
    // player. The enemy turns to the player before it swings.
    bool Hurts(const char* archetype, glm::vec2 offset) {
        PlayerController* controller = world.GetComponent<PlayerController>(player);
        const Entity enemy = PlaceEnemy(archetype, offset);
        const auto swinging = StartSwing(enemy);
        const int before = controller->health;
        for (int frame = 0; frame < 128 && swinging(); ++frame) Frame();
        const bool hurt = controller->health < before;
        world.DestroyEntity(enemy);
        // The player gets over the hurt and its mercy before the next swing.
        for (int frame = 0;
             frame < 256 && (controller->GetState() != PlayerState::Idle || controller->IsSpared());
             ++frame) {
            Frame();
        }
        controller->health = before;
        return hurt;
    }

    // Puts the enemy in its melee swing once it faces the player; whether it still swings.
    std::function<bool()> StartSwing(Entity enemy) {
        if (auto* knight = world.GetComponent<EnemyBehavior>(enemy)) {
            knight->aggroRange = 0.0f;
            Frame();
            knight->SetState(EnemyBehavior::Attack);
            return [knight] { return knight->GetState() == EnemyBehavior::Attack; };
        }
        auto* captain = world.GetComponent<CaptainBehavior>(enemy);
        captain->aggroRange = 0.0f;
        captain->rangedAttackFrequency = 1000.0f;
        Frame();
        captain->SetState(CaptainBehavior::MeleeAttack);
        return [captain] { return captain->GetState() == CaptainBehavior::MeleeAttack; };
    }
};

// The blade is drawn swinging over the enemy's body, which stands on its feet box: a swing hurts a
// player as far north of that box as south of it, and not one standing clear above the enemy's
// head. In front, on either side, it reaches its hitbox's full width.
TEST_F(EnemySwingGLTest, ASwingHurtsAsFarNorthAsSouthOfTheEnemysFeet) {
    const struct {
        const char* archetype;
        glm::vec2 soles;  // the enemy's, from the player's
        bool hurt;
    } cases[] = {
        // The knight: 3.6 deep about its feet box, 4.05 in front of its middle.
        {"MeleeEnemy", {2.0f, 2.1f}, true},
        {"MeleeEnemy", {2.0f, -2.1f}, true},
        {"MeleeEnemy", {-2.0f, 2.1f}, true},
        {"MeleeEnemy", {-2.0f, -2.1f}, true},
        {"MeleeEnemy", {2.0f, 2.3f}, false},
        {"MeleeEnemy", {2.0f, -2.3f}, false},
        {"MeleeEnemy", {-2.0f, -3.0f}, false},  // the player stands above the knight's head
        {"MeleeEnemy", {4.5f, 0.0f}, true},
        {"MeleeEnemy", {-4.5f, 0.0f}, true},
        {"MeleeEnemy", {4.7f, 0.0f}, false},
        {"MeleeEnemy", {-4.7f, 0.0f}, false},
        // The captain: 5.4 deep, 6.08 in front.
        {"CaptainEnemy", {3.0f, 3.0f}, true},
        {"CaptainEnemy", {3.0f, -3.0f}, true},
        {"CaptainEnemy", {-3.0f, 3.0f}, true},
        {"CaptainEnemy", {-3.0f, -3.0f}, true},
        {"CaptainEnemy", {3.0f, 3.2f}, false},
        {"CaptainEnemy", {3.0f, -3.2f}, false},
        {"CaptainEnemy", {-3.0f, -3.8f}, false},
        {"CaptainEnemy", {6.5f, 0.0f}, true},
        {"CaptainEnemy", {-6.5f, 0.0f}, true},
        {"CaptainEnemy", {6.7f, 0.0f}, false},
        {"CaptainEnemy", {-6.7f, 0.0f}, false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Hurts(test.archetype, test.soles), test.hurt)
            << test.archetype << "'s soles at " << test.soles.x << ", " << test.soles.y;
    }
}

}  // namespace
