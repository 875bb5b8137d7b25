#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/core/Collider.h"
#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Scale.h"
#include "game/gameplay/Destructible.h"
#include "game/gameplay/PlayerAttack.h"
#include "game/gameplay/PlayerData.h"
#include "game/gameplay/PlayerHitboxInfo.h"
#include "support/TestSystems.h"

namespace {

// Frames of a binary-exact length, so delays and durations run out on a known frame.
constexpr float kStep = 0.0625f;

PlayerAttackData Data(float damage, float delay, float duration, glm::vec2 size) {
    PlayerAttackData data;
    data.damage = damage;
    data.impact = 2.0f;
    data.stunTime = 0.5f;
    data.knockback = 3.0f;
    data.attackDelay = delay;
    data.attackDuration = duration;
    data.attackSize = size;
    return data;
}

class PlayerAttackTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        attack = world.AddComponent<PlayerAttack>(player);
        attack->lightAttackData = Data(5.0f, 0.25f, 0.375f, {4.0f, 2.0f});
        attack->heavyAttackData = Data(20.0f, 0.125f, 0.25f, {6.0f, 3.0f});
        attack->slamAttackData = Data(30.0f, 1.0f, 0.25f, {8.0f, 8.0f});
    }

    // Runs frames until the attack and its cooldown are over.
    void RunOut() {
        for (int frame = 0; frame < 40 && controller->GetState() == PlayerState::Attack; ++frame) {
            Frame(kStep);
        }
    }
    void PressFor(int action) {
        Hold(action);
        Frame(kStep);
        Release(action);
    }
    Entity Hitbox() { return world.GetEntityByName("PlayerHitbox"); }
    float AnimationSpeed() { return world.GetComponent<Animation>(player)->GetSpeed(); }

    PlayerAttack* attack = nullptr;
};

TEST_F(PlayerAttackTest, LightAttacksCycleThroughTheComboOthersLeaveItAlone) {
    std::vector<std::string> played;
    for (int action : {Attack1, Attack1, Attack2, Attack3, Attack1, Attack1}) {
        PressFor(action);
        played.push_back(PlayerAnimation());
        RunOut();
    }
    EXPECT_EQ(played, (std::vector<std::string>{"attack1", "attack2", "attack3", "Stamp", "attack3",
                                                "attack1"}));
}

TEST_F(PlayerAttackTest, HitboxLivesFromTheEndOfTheDelayForTheDuration) {
    world.GetComponent<Position>(player)->value = {2.0f, 3.0f, 0.5f};
    PressFor(Attack1);
    std::vector<bool> alive;
    for (int frame = 1; frame <= 11; ++frame) {
        Frame(kStep);
        alive.push_back(Hitbox().IsValid());
    }
    // The delay of 4 frames runs out in the 4th; the duration of 6 more ends the attack and its
    // hitbox in the 10th; the 11th ends the cooldown.
    EXPECT_EQ(alive, (std::vector<bool>{false, false, false, true, true, true, true, true, true,
                                        false, false}));
    EXPECT_EQ(controller->GetState(), PlayerState::Idle);
    EXPECT_EQ(AnimationSpeed(), 1.0f);
}

// Each stage of every attack starts in the first frame at or after its time, whatever the frame's
// length: a stage that runs out mid-frame hands the rest of the frame to the next. With each stage
// rounded up to whole frames on its own, a slam at 8 frames a second lasted 1.0 s, not 0.85 s.
TEST_F(PlayerAttackTest, AnAttackLastsTheSameGameTimeAtAnyFrameRate) {
    // The shipped attacks' delays and durations.
    const struct {
        int action;
        PlayerAttackData* data;
        float delay;
        float duration;
    } attacks[] = {{Attack1, &attack->lightAttackData, 0.15f, 0.3f},
                   {Attack2, &attack->heavyAttackData, 0.3f, 0.4f},
                   {Attack3, &attack->slamAttackData, 0.45f, 0.35f}};
    constexpr double kCooldown = 0.05;
    for (const float frame : {1.0f / 60.0f, 1.0f / 30.0f, 0.125f, 0.2f}) {
        for (const auto& tried : attacks) {
            *tried.data = Data(10.0f, tried.delay, tried.duration, {2.0f, 2.0f});
            Hold(tried.action);
            Frame(frame);
            Release(tried.action);
            double time = 0.0;
            double hitboxAt = -1.0;
            double endAt = -1.0;
            std::vector<Entity::Id> hitboxes;
            while (controller->GetState() == PlayerState::Attack && time < 3.0) {
                Frame(frame);
                time += frame;
                const Entity hitbox = attack->GetHitbox();
                if (hitbox.IsValid() && (hitboxes.empty() || hitboxes.back() != hitbox.GetID())) {
                    hitboxes.push_back(hitbox.GetID());
                    hitboxAt = time;
                }
                if (endAt < 0.0 && attack->GetCurrentKind() == PlayerAttack::None) endAt = time;
            }
            const double delay = tried.delay;
            const double end = delay + tried.duration;
            const struct {
                const char* stage;
                double at;
                double due;
            } stages[] = {
                {"hitbox", hitboxAt, delay}, {"end", endAt, end}, {"idle", time, end + kCooldown}};
            for (const auto& stage : stages) {
                SCOPED_TRACE(::testing::Message() << stage.stage << ", frames of " << frame
                                                  << " s, action " << tried.action);
                EXPECT_GE(stage.at, stage.due - kSameInstant);
                EXPECT_LT(stage.at, stage.due + frame - kSameInstant);
            }
            EXPECT_EQ(hitboxes.size(), 1u) << "one hitbox a swing";
        }
    }
}

TEST_F(PlayerAttackTest, HitboxCarriesTheAttackInFrontOfThePlayer) {
    struct Case {
        float scaleX;
        float hitboxX;
    };
    for (const Case& test : {Case{-1.0f, 4.0f}, Case{1.0f, 0.0f}, Case{0.0f, 2.0f}}) {
        world.GetComponent<Position>(player)->value = {2.0f, 3.0f, 0.5f};
        world.GetComponent<Scale>(player)->value.x = test.scaleX;
        PressFor(Attack1);
        Frames(4, kStep);
        const Entity hitbox = Hitbox();
        ASSERT_TRUE(hitbox.IsValid()) << test.scaleX;
        EXPECT_EQ(world.GetComponent<Position>(hitbox)->value, glm::vec3(test.hitboxX, 3.0f, 0.5f));
        EXPECT_EQ(world.GetComponent<Velocity>(hitbox)->value, glm::vec3(0.0f, 0.0f, 1.0f));
        const Collider* collider = world.GetComponent<Collider>(hitbox);
        EXPECT_TRUE(collider->isTrigger);
        EXPECT_EQ(collider->size, glm::vec2(4.0f, 2.0f));
        const PlayerAttackData& data = world.GetComponent<PlayerHitboxInfo>(hitbox)->data;
        EXPECT_EQ(data.damage, 5.0f);
        EXPECT_EQ(data.stunTime, 0.5f);
        EXPECT_EQ(data.knockback, 3.0f);
        EXPECT_EQ(data.impact, 2.0f);
        EXPECT_NE(world.GetComponent<LocalToWorldMatrix>(hitbox), nullptr);
        RunOut();
    }
}

// The hitbox is made during the behaviours' step, before the collision step of the same frame.
TEST_F(PlayerAttackTest, AnEnemyUnderANewHitboxIsHitInTheSameFrame) {
    for (const char* system :
         {"CollisionSystem", "BehaviorPostCollisionSystem", "CollisionCleanup"}) {
        world.GetSystemManager().AddSystem(system);
    }
    const Entity enemy = Named("Knight", 2.0f, 0.0f);
    world.AddComponent<Collider>(enemy)->size = {1.0f, 1.0f};
    world.GetComponentManager().AddComponent("JournalBehavior", enemy, &world, true);
    PressFor(Attack1);
    Frames(3, kStep);
    Journal().clear();
    Frame(kStep);  // the delay runs out
    const Entity hitbox = Hitbox();
    ASSERT_TRUE(hitbox.IsValid());
    const std::string enter =
        std::to_string(enemy.GetID()) + ".Enter " + std::to_string(hitbox.GetID());
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), enter), Journal().end());
}

TEST_F(PlayerAttackTest, PlayerStandsStillAndInAttackWhileItRuns) {
    Hold(MoveRight);
    Frame(kStep);
    PressFor(Attack2);
    Hold(MoveRight);
    Frames(3, kStep);
    EXPECT_EQ(controller->GetState(), PlayerState::Attack);
    EXPECT_TRUE(controller->IsAttacking());
    EXPECT_EQ(PlayerVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(world.GetComponent<PlayerData>(player)->speed, 0.0f);
    RunOut();
    EXPECT_FALSE(controller->IsAttacking());
    Frame(kStep);
    EXPECT_EQ(PlayerVelocity().x, 10.0f);  // the walking speed is back
}

// Of the attacks pressed in one frame, the last in the order heavy, light, slam is the one made.
TEST_F(PlayerAttackTest, AttacksPressedTogetherEndWithTheLastAndRunningOnesIgnorePresses) {
    const struct {
        const char* what;
        std::vector<int> pressed;
        PlayerAttack::Kind kind;
        const char* animation;
    } cases[] = {{"heavy and light", {Attack2, Attack1}, PlayerAttack::Light, "attack1"},
                 {"light and slam", {Attack1, Attack3}, PlayerAttack::Slam, "Stamp"},
                 {"slam and heavy", {Attack3, Attack2}, PlayerAttack::Slam, "Stamp"},
                 {"all three", {Attack1, Attack2, Attack3}, PlayerAttack::Slam, "Stamp"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        for (const int action : test.pressed) Hold(action);
        Frame(kStep);
        for (const int action : test.pressed) Release(action);
        EXPECT_EQ(attack->GetCurrentKind(), test.kind);
        EXPECT_EQ(PlayerAnimation(), test.animation);
        RunOut();
    }

    PressFor(Attack1);
    PressFor(Attack3);
    EXPECT_EQ(attack->GetCurrentKind(), PlayerAttack::Light);
}

TEST_F(PlayerAttackTest, SlamHoldsItsPoseThroughTheDelayAndResumesWithTheStomp) {
    PressFor(Attack3);
    const float speed = AnimationSpeed();
    EXPECT_GT(speed, 0.0f);
    Frame(kStep);  // 0.0625 s passed, 0.9375 s left: under 0.13 of what is left
    EXPECT_EQ(AnimationSpeed(), speed);
    Frame(kStep);  // 0.125 s passed, 0.875 s left: over it
    EXPECT_EQ(AnimationSpeed(), 0.0f);
    Frames(13, kStep);
    EXPECT_FALSE(Hitbox().IsValid());
    Frame(kStep);  // the delay runs out: the hitbox comes with the pose moving again
    EXPECT_TRUE(Hitbox().IsValid());
    EXPECT_EQ(AnimationSpeed(), speed);
}

// The default data of an attack are all zero: it must not divide the animation by zero.
TEST_F(PlayerAttackTest, ZeroDurationPlaysAtTheAnimationsOwnSpeedAndEndsAtOnce) {
    attack->lightAttackData = PlayerAttackData();
    PressFor(Attack1);
    EXPECT_EQ(AnimationSpeed(), 1.0f);
    Frame(kStep);
    EXPECT_EQ(attack->GetCurrentKind(), PlayerAttack::None);
}

TEST_F(PlayerAttackTest, AnAttackStartedDuringTheCooldownIsStretchedFromTheAnimationsLength) {
    PressFor(Attack1);
    const float firstSpeed = AnimationSpeed();
    ASSERT_NE(firstSpeed, 1.0f);
    Frames(10, kStep);  // ended; the cooldown still holds the stretched speed
    ASSERT_EQ(attack->GetCurrentKind(), PlayerAttack::None);
    attack->lightAttackData.attackDuration = 0.75f;
    Hold(Attack1);
    Frame(0.01f);  // inside the cooldown
    ASSERT_EQ(PlayerAnimation(), "attack2");
    EXPECT_FLOAT_EQ(world.GetComponent<Animation>(player)->GetStateDuration(), 0.75f);
}

TEST_F(PlayerAttackTest, AHurtDuringAnAttackRunsItsOwnTime) {
    controller->hitCooldown = 1.0f;
    PressFor(Attack1);
    Frames(2, kStep);
    Entity blow = Named("EnemyAttack");
    controller->OnCollisionEnter(blow);
    ASSERT_EQ(controller->GetState(), PlayerState::Hurt);
    Frames(12, kStep);  // the attack and its cooldown are over, the hurt is not
    ASSERT_EQ(attack->GetCurrentKind(), PlayerAttack::None);
    EXPECT_EQ(controller->GetState(), PlayerState::Hurt);
    Frames(4, kStep);
    EXPECT_EQ(controller->GetState(), PlayerState::Idle);
}

// An attack pressed while the player is hurt, in an attack or out of one, is not lost to the blow:
// it starts in the frame the hurt ends, and the mercy after the hurt still spares the player.
TEST_F(PlayerAttackTest, AnAttackPressedWhileHurtStartsWhenTheHurtEnds) {
    for (const bool inAnAttack : {false, true}) {
        if (inAnAttack) PressFor(Attack2);
        Entity blow = Named("EnemyAttack");
        controller->OnCollisionEnter(blow);
        ASSERT_EQ(controller->GetState(), PlayerState::Hurt);
        PressFor(Attack1);
        EXPECT_EQ(controller->GetState(), PlayerState::Hurt) << inAnAttack;
        int frames = 0;
        while (controller->GetState() == PlayerState::Hurt && frames < 40) {
            Frame(kStep);
            ++frames;
        }
        ASSERT_LT(frames, 40) << inAnAttack;
        if (controller->GetState() != PlayerState::Attack) Frame(kStep);  // the next frame at most
        EXPECT_EQ(controller->GetState(), PlayerState::Attack) << inAnAttack;
        EXPECT_EQ(attack->GetCurrentKind(), PlayerAttack::Light) << inAnAttack;
        EXPECT_TRUE(controller->IsSpared()) << inAnAttack;
        RunOut();
        world.DestroyEntity(blow);
        Frames(10, kStep);
    }
}

TEST_F(PlayerAttackTest, NothingIsReadWhileThePlayerIsDead) {
    controller->SetState(PlayerState::Death);
    PressFor(Attack1);
    EXPECT_EQ(attack->GetCurrentKind(), PlayerAttack::None);
}

TEST(PlayerAttackAlone, WithoutAControllerNothingHappens) {
    World world("Test");
    world.GetSystemManager().AddSystem("BehaviorSystem");
    const Entity entity = world.CreateEntity();
    PlayerAttack* attack = world.AddComponent<PlayerAttack>(entity);
    attack->StartAttack(PlayerAttack::Light);
    world.Update();
    EXPECT_EQ(attack->GetCurrentKind(), PlayerAttack::None);
}

// The slam's box reaches past a wall beside the player: the crate on the player's side breaks
// apart, the one behind the wall is left whole.
TEST_F(PlayerAttackTest, TheSlamStrikesNothingBehindAWall) {
    AddCollisionStepAndFeet();
    const Entity wall = Named("Wall", 2.5f, 0.0f);
    world.AddComponent<Collider>(wall)->size = {1.0f, 20.0f};
    const auto crate = [this](float x, float y) {
        const Entity entity = world.InstantiateArchetype("Crate");
        world.GetComponent<Position>(entity)->value = {x, y, 0.0f};
        return world.GetComponent<Destructible>(entity);
    };
    const Destructible* near = crate(0.8f, 2.5f);
    const Destructible* behind = crate(4.5f, 0.4f);
    PressFor(Attack3);
    RunOut();
    EXPECT_EQ(near->health, 140);
    EXPECT_EQ(behind->health, 150);
}

}  // namespace
