#include "SwingScene.h"
#include "engine/core/InputAction.h"
#include "game/gameplay/EnemyBehavior.h"

namespace {

constexpr int kKeys[] = {GLFW_KEY_J, GLFW_KEY_K, GLFW_KEY_L};
constexpr int kActions[] = {Attack1, Attack2, Attack3};

// A shipped knight that stays at its post; the player swings at it where it stands.
class PlayerSwingGLTest : public SwingScene {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SwingScene::SetUp());
        for (int index = 0; index < 3; ++index) SetActionKey(kActions[index], kKeys[index]);
    }

    void TearDown() override {
        for (int key : kKeys) HandleKeyEvent(key, GLFW_RELEASE, false);
        EndInputFrame();
        SwingScene::TearDown();
    }

    // Whether the attack (0 light, 1 heavy, 2 slam) strikes a knight whose soles stand at the
    // offset from the player's.
    bool Strikes(int attack, glm::vec2 offset) {
        const Entity knight = PlaceEnemy("MeleeEnemy", offset);
        EnemyBehavior* behaviour = world.GetComponent<EnemyBehavior>(knight);
        behaviour->aggroRange = 0.0f;
        behaviour->health = 1000;
        Frame();
        HandleKeyEvent(kKeys[attack], GLFW_PRESS, true);
        Frame();
        HandleKeyEvent(kKeys[attack], GLFW_RELEASE, false);
        for (int frame = 0; frame < 64 && behaviour->health == 1000; ++frame) Frame();
        const bool struck = behaviour->health < 1000;
        world.DestroyEntity(knight);
        for (int frame = 0; frame < 16; ++frame) Frame();
        return struck;
    }
};

// The blade is drawn at the player's body, over its feet: a knight standing a little north or
// south of the player (30 pixels of a 1080-line screen is 0.55 units) is struck alike, and the
// swing reaches as far north of the player's feet box as south of it.
TEST_F(PlayerSwingGLTest, ASwingReachesAsFarNorthAsSouthOfThePlayersFeet) {
    const struct {
        int attack;
        glm::vec2 soles;
        bool struck;
    } cases[] = {
        // The light swing, 2.5 high about the feet box's middle (0.4 above the soles).
        {0, {2.0f, 0.55f}, true},
        {0, {2.0f, -0.55f}, true},
        {0, {2.0f, 1.55f}, true},
        {0, {2.0f, -1.55f}, true},
        {0, {2.0f, 1.8f}, false},
        {0, {2.0f, -1.8f}, false},
        {0, {3.2f, 0.0f}, true},
        {0, {-1.6f, 0.0f}, false},  // behind the player
        // The heavy swing, 3 high; the slam, 5 high.
        {1, {2.0f, 1.8f}, true},
        {1, {2.0f, -1.8f}, true},
        {1, {2.0f, 2.1f}, false},
        {1, {2.0f, -2.1f}, false},
        {2, {2.0f, 2.8f}, true},
        {2, {2.0f, -2.8f}, true},
        {2, {2.0f, 3.1f}, false},
        {2, {2.0f, -3.1f}, false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Strikes(test.attack, test.soles), test.struck)
            << "attack " << test.attack << ", knight's soles at " << test.soles.x << ", "
            << test.soles.y;
    }
}

}  // namespace
