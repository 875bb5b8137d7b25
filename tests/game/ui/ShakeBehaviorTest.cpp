/*
 * Tests drive a ShakeBehavior on an entity whose base position is (5, 1, 2), stepping the
 * behaviour system one fixed frame per world update. They check that a shake moves only x and
 * stays within its amplitude, that it settles back on the base even when a second shake interrupts
 * the first, that a time scale of 0 holds it mid-shake, and that a camera starts shaking once a
 * player named "Player" is Hurt.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/ShakeBehavior.h"

namespace {

class ShakeBehaviorTest : public ::testing::Test {
protected:
    // 1/64 is exact in binary, so 32 frames sum to exactly 0.5 s and 16 to 0.25 s, the second
    // arguments of the shakes below.
    static constexpr float kFrame = 1.0f / 64.0f;

    void SetUp() override {
        // Time scale is global state; it is reset here and in TearDown so a test that freezes time
        // leaves no trace in the next.
        SetTimeScale(1.0f);
        world.GetSystemManager().AddSystem("BehaviorSystem");
        shaken = world.CreateEntity();
        world.AddComponent<Position>(shaken)->value = {5.0f, 1.0f, 2.0f};
        shake = world.AddComponent<ShakeBehavior>(shaken);
    }
    void TearDown() override { SetTimeScale(1.0f); }

    void Frame() {
        SetFrameTime(kFrame);
        world.Update();
    }
    glm::vec3 Where() { return world.GetComponent<Position>(shaken)->value; }

    World world{"Test"};
    Entity shaken;
    ShakeBehavior* shake = nullptr;
};

TEST_F(ShakeBehaviorTest, ShakesSidewaysWithinTheAmplitudeThenRestsAtTheBase) {
    shake->Shake(2.0f, 0.5f, 30.0f);
    bool moved = false;
    for (int frame = 0; frame < 32; ++frame) {
        Frame();
        EXPECT_LE(std::fabs(Where().x - 5.0f), 2.0f);
        EXPECT_EQ(Where().y, 1.0f);
        EXPECT_EQ(Where().z, 2.0f);
        moved = moved || Where().x != 5.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(Where().x, 5.0f);
}

TEST_F(ShakeBehaviorTest, AShakeInterruptingAnotherKeepsItsBase) {
    shake->Shake(2.0f, 0.5f, 30.0f);
    Frame();
    Frame();
    ASSERT_NE(Where().x, 5.0f);
    // This starts while x is displaced; the entity must still settle at 5, not at the displaced x.
    shake->Shake(1.0f, 0.25f, 20.0f);
    for (int frame = 0; frame < 16; ++frame) Frame();
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(Where().x, 5.0f);
}

TEST_F(ShakeBehaviorTest, FrozenTimeHoldsTheShakeWhereItIs) {
    shake->Shake(2.0f, 0.5f, 30.0f);
    Frame();
    const float held = Where().x;
    SetTimeScale(0.0f);
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_EQ(Where().x, held);
    EXPECT_TRUE(shake->IsShaking());
}

TEST_F(ShakeBehaviorTest, ACameraShakesWhileThePlayerIsHurt) {
    const Entity player = world.CreateEntity();
    world.SetEntityName(player, "Player");
    PlayerController* controller = world.AddComponent<PlayerController>(player);
    // This amount is the bound checked on x once the shake starts.
    controller->cameraShakeAmount = 0.5f;
    controller->cameraShakeDuration = 0.25f;
    Frame();
    EXPECT_FALSE(shake->IsShaking());  // not a camera

    world.AddComponent<Camera>(shaken);
    Frame();
    EXPECT_FALSE(shake->IsShaking());  // the player is not hurt
    controller->SetState(PlayerState::Hurt);
    Frame();
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_LE(std::fabs(Where().x - 5.0f), 0.5f);
}

TEST(ShakeBehaviorAlone, WithoutAnEntityItMovesNothing) {
    World world("Test");
    ShakeBehavior shake;
    // With a default Entity as owner, one Update after Shake must leave no shake running.
    shake.SetOwner(Entity(), &world);
    shake.Init();
    shake.Shake(1.0f, 1.0f, 1.0f);
    shake.Update();
    EXPECT_FALSE(shake.IsShaking());
}

}  // namespace
