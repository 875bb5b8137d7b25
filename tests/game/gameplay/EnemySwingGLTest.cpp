#include "SwingScene.h"

namespace {

using EnemySwingGLTest = SwingScene;

// The blade is drawn swinging over the enemy's body, which stands on its feet box: a swing hurts a
// player as far north of that box as south of it, and not one standing clear above the enemy's
// head. In front, on either side, it reaches its hitbox's full width.
TEST_F(EnemySwingGLTest, ASwingReachesAsFarNorthAsSouthOfTheEnemysFeet) {
    const struct {
        const char* archetype;
        glm::vec2 soles;  // the enemy's, from the player's
        bool hurt;
    } cases[] = {
        // The knight: 3 deep about its feet box, 3.3 in front of its middle.
        {"MeleeEnemy", {2.0f, 1.8f}, true},
        {"MeleeEnemy", {2.0f, -1.8f}, true},
        {"MeleeEnemy", {-2.0f, 1.8f}, true},
        {"MeleeEnemy", {-2.0f, -1.8f}, true},
        {"MeleeEnemy", {2.0f, 2.0f}, false},
        {"MeleeEnemy", {2.0f, -2.0f}, false},
        {"MeleeEnemy", {-2.0f, -3.0f}, false},  // the player stands above the knight's head
        {"MeleeEnemy", {3.8f, 0.0f}, true},
        {"MeleeEnemy", {-3.8f, 0.0f}, true},
        {"MeleeEnemy", {4.0f, 0.0f}, false},
        {"MeleeEnemy", {-4.0f, 0.0f}, false},
        // The captain: 3 deep, 4.2 in front.
        {"CaptainEnemy", {3.0f, 1.8f}, true},
        {"CaptainEnemy", {3.0f, -1.8f}, true},
        {"CaptainEnemy", {-3.0f, 1.8f}, true},
        {"CaptainEnemy", {-3.0f, -1.8f}, true},
        {"CaptainEnemy", {3.0f, 2.0f}, false},
        {"CaptainEnemy", {3.0f, -2.0f}, false},
        {"CaptainEnemy", {-3.0f, -3.8f}, false},
        {"CaptainEnemy", {4.7f, 0.0f}, true},
        {"CaptainEnemy", {-4.7f, 0.0f}, true},
        {"CaptainEnemy", {4.9f, 0.0f}, false},
        {"CaptainEnemy", {-4.9f, 0.0f}, false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Hurts(test.archetype, test.soles), test.hurt)
            << test.archetype << "'s soles at " << test.soles.x << ", " << test.soles.y;
    }
}

}  // namespace
