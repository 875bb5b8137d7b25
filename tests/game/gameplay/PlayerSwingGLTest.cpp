#include "SwingScene.h"

namespace {

using PlayerSwingGLTest = SwingScene;

// The blade is drawn at the player's body, over its feet: a knight standing a little north or
// south of the player (30 pixels of a 1080-line screen is 0.55 units) is struck alike, and the
// swing reaches as far north of the player's feet box as south of it.
TEST_F(PlayerSwingGLTest, ASwingReachesAsFarNorthAsSouthOfThePlayersFeet) {
    const struct {
        int attack;
        glm::vec2 soles;
        bool struck;
        bool facingIt = true;
    } cases[] = {
        // The light swing, 3.2 high about the feet box's middle (0.4 above the soles), 3.2 ahead.
        {0, {2.0f, 0.55f}, true},
        {0, {2.0f, -0.55f}, true},
        {0, {2.0f, 1.9f}, true},
        {0, {2.0f, -1.9f}, true},
        {0, {2.0f, 2.1f}, false},
        {0, {2.0f, -2.1f}, false},
        {0, {4.0f, 0.0f}, true},
        {0, {-4.0f, 0.0f}, true},
        {0, {4.2f, 0.0f}, false},
        {0, {-1.6f, 0.0f}, false, false},  // behind the player
        // The heavy swing, 3.6 high; the slam, 5 high.
        {1, {2.0f, 2.1f}, true},
        {1, {2.0f, -2.1f}, true},
        {1, {2.0f, 2.3f}, false},
        {1, {2.0f, -2.3f}, false},
        {2, {2.0f, 2.8f}, true},
        {2, {2.0f, -2.8f}, true},
        {2, {2.0f, 3.1f}, false},
        {2, {2.0f, -3.1f}, false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Strikes("MeleeEnemy", test.attack, test.soles, test.facingIt), test.struck)
            << "attack " << test.attack << ", knight's soles at " << test.soles.x << ", "
            << test.soles.y;
    }
}

}  // namespace
