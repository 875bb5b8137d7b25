#include "SwingScene.h"

namespace {

using SwingReachGLTest = SwingScene;

// Wherever a knight's or the captain's swing hurts the player, the player's light swing, made
// facing the enemy, strikes it back: a fight reads from what is drawn, and no enemy outreaches the
// player's quickest answer. Measured both ways over a table of feet offsets round the player, its
// edges at the swings' own reach.
TEST_F(SwingReachGLTest, TheLightSwingStrikesBackWhereverAnEnemySwingHurts) {
    const float across[] = {-5.0f, -4.8f, -4.5f, -3.9f, -3.5f, -3.0f, -2.0f, -1.0f, -0.5f, 0.0f,
                            0.5f,  1.0f,  2.0f,  3.0f,  3.5f,  3.9f,  4.5f,  4.8f,  5.0f};
    const float down[] = {-2.4f, -1.9f, -1.5f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f, 1.9f, 2.4f};
    for (const char* archetype : {"MeleeEnemy", "CaptainEnemy"}) {
        int hurting = 0;
        for (const float y : down) {
            for (const float x : across) {
                if (!Hurts(archetype, {x, y})) continue;
                ++hurting;
                EXPECT_TRUE(Strikes(archetype, 0, {x, y}))
                    << archetype << " hurts from its soles at " << x << ", " << y
                    << " but the light swing does not strike it there";
            }
        }
        EXPECT_GT(hurting, 20) << archetype;
    }
}

}  // namespace
