#include <GLFW/glfw3.h>

#include <cmath>

#include "EnemyFixture.h"
#include "engine/core/Audio.h"
#include "engine/core/Collider.h"
#include "engine/core/Scale.h"
#include "engine/graphics/Animation.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/EnemyCollision.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Velocity.h"

namespace {

// The captain from the shipped "CaptainEnemy" archetype at the origin, the player 10 units to the
// right: inside the aggro range (20), outside the melee range (5), within 32 in x.
class CaptainBehaviorTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        PlacePlayer({10.0f, 0.0f, 0.0f});
        entity = world.InstantiateArchetype("CaptainEnemy");
        captain = world.GetComponent<CaptainBehavior>(entity);
        ASSERT_NE(captain, nullptr);
        captain->Start();
    }

    void Hit(const std::string& name, float damage, float impact = 0.0f, float knockback = 0.0f) {
        Entity hitbox = Hitbox(name, damage, impact, knockback);
        captain->OnCollisionEnter(hitbox);
    }
    glm::vec3 Velocity() const { return world.GetComponent<::Velocity>(entity)->value; }
    bool Exists() const { return world.GetComponent<CaptainBehavior>(entity) != nullptr; }
    // Runs frames until the state changes or the limit is reached; the frames it took.
    int FramesWhile(int state, int limit = 600) {
        int frames = 0;
        while (captain->GetState() == state && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    Entity entity;
    CaptainBehavior* captain = nullptr;
};

TEST_F(CaptainBehaviorTest, ArchetypeInstanceIsSetUpAsTheBoss) {
    EXPECT_EQ(captain->GetState(), CaptainBehavior::Idle);
    EXPECT_EQ(world.GetComponent<Scale>(entity)->value, glm::vec3(6.0f));
    EXPECT_EQ(captain->attackRange, 5.0f);
    EXPECT_EQ(captain->decayTimer, 4.0);
    EXPECT_EQ(captain->GetRangedTimer(), 5.2f);
    const Collider* box = world.GetComponent<Collider>(entity);
    // The ground under its feet: from its soles, 3.6 below its middle, up 0.8 as the player's.
    EXPECT_EQ(box->size, glm::vec2(3.6f, 0.8f));
    EXPECT_FLOAT_EQ(box->offset.y, -3.2f);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_EQ(world.GetComponent<Animation>(entity)->GetAnimationName(), "CaptainEnemy");
    EXPECT_EQ(world.GetComponent<Animation>(entity)->GetSkinName(), "Captain");
    EXPECT_EQ(CountNamed("EnemyShadow"), 1);
}

TEST_F(CaptainBehaviorTest, FiresAProjectileTowardThePlayersSideWhenItsTimerRunsOut) {
    Frames(5);  // chasing
    ASSERT_EQ(captain->GetState(), CaptainBehavior::Chase);
    PlacePlayer({40.0f, 0.0f, 0.0f});  // out of the 32-unit reach: the timer waits at 0
    Frames(6 * 64);
    EXPECT_FALSE(captain->GetProjectile().IsValid());
    EXPECT_LE(captain->GetRangedTimer(), 0.0f);
    const float x = world.GetComponent<Position>(entity)->value.x;
    PlacePlayer({x + 10.0f, 0.0f, 0.0f});
    Frame();  // within reach: the ranged attack starts at once
    ASSERT_EQ(captain->GetState(), CaptainBehavior::RangedAttack);
    Frame();
    const Entity projectile = captain->GetProjectile();
    ASSERT_TRUE(projectile.IsValid());
    EXPECT_EQ(world.GetEntityName(projectile), "EnemyAttack");
    EXPECT_EQ(world.GetComponent<::Velocity>(projectile)->value, glm::vec3(8.0f, 0.0f, 1.0f));
    EXPECT_TRUE(world.GetComponent<Collider>(projectile)->isTrigger);
    FramesWhile(CaptainBehavior::RangedAttack);
    EXPECT_EQ(captain->GetState(), CaptainBehavior::Chase);
    EXPECT_TRUE(world.GetComponent<Position>(projectile) != nullptr);  // it keeps flying

    // Hurting the captain removes the projectile.
    Hit("PlayerHitbox", 1.0f);
    Frame();
    EXPECT_EQ(world.GetComponent<Position>(projectile), nullptr);
}

// A melee swing makes a fresh hitbox, for one step each, in every step from the one that reaches
// its drawn strike (half-way through its animation) to the end of the strike (three quarters of
// the way); at least one, however long the steps.
TEST_F(CaptainBehaviorTest, AMeleeSwingMakesAFreshHitboxEveryStepOfItsDrawnStrike) {
    PlacePlayer({3.0f, 0.0f, 0.0f});
    // Its 0.6-second animation at the captain's attack animation speed.
    const float length = 0.6f / captain->attackAnimationSpeed;
    for (const float step : {kStep, 0.125f, 0.25f}) {
        captain->SetState(CaptainBehavior::MeleeAttack);
        const SwingSteps swing =
            StepSwing([this] { return captain->GetState() == CaptainBehavior::MeleeAttack; }, step);
        ASSERT_FALSE(swing.hitboxes.empty()) << step;
        EXPECT_GE(swing.hitboxes.front(), 0.5f * length - 0.001f) << step;
        EXPECT_LT(swing.hitboxes.front(), 0.5f * length + step) << step;
        if (swing.hitboxes.size() > 1) {
            EXPECT_LT(swing.hitboxes.back(), 0.75f * length + step) << step;
        }
        EXPECT_EQ(CountNamed("EnemyAttack"), 0) << step;  // each removed within its step
    }
    // Every step of the strike: about a quarter of the swing.
    captain->SetState(CaptainBehavior::MeleeAttack);
    const SwingSteps swing =
        StepSwing([this] { return captain->GetState() == CaptainBehavior::MeleeAttack; }, kStep);
    EXPECT_NEAR(swing.hitboxes.size() * kStep, 0.25f * length, 2 * kStep);
}

// On a slow machine one step can carry the swing from before its drawn strike to past it: the
// swing still strikes the player it reaches, once.
TEST_F(CaptainBehaviorTest, ASwingSteppedOverItsStrikeStillHurtsThePlayerOnce) {
    AddCollisionsAndPlayerFeet();
    PlayerController* controller = world.AddComponent<PlayerController>(player);
    controller->health = 1000;
    // Its blade's blows alone.
    captain->rangedAttackFrequency = 1000.0f;
    captain->Init();
    PlacePlayer({6.0f, -0.4f, 0.0f});
    world.GetComponent<Position>(entity)->value = {2.5f, 2.3f, 0.0f};
    // The strike lasts a quarter of the 0.35-second swing, under a step.
    constexpr float kLongStep = 0.15f;
    ASSERT_LT(0.25f * 0.6f / captain->attackAnimationSpeed, kLongStep);
    for (int frame = 0; frame < 20 && captain->GetState() != CaptainBehavior::MeleeAttack;
         ++frame) {
        Frame(kLongStep);
    }
    ASSERT_EQ(captain->GetState(), CaptainBehavior::MeleeAttack);
    int hurts = 0;
    for (int frame = 0; frame < 20 && captain->GetState() == CaptainBehavior::MeleeAttack;
         ++frame) {
        const int before = controller->health;
        Frame(kLongStep);
        if (controller->health < before) ++hurts;
    }
    EXPECT_EQ(hurts, 1);
}

TEST_F(CaptainBehaviorTest, IgnoresGodModeAndPitsAndDiesThroughKnockback) {
    captain->SetState(CaptainBehavior::Stun);
    Entity pit = world.CreateEntity();
    world.SetEntityName(pit, "Pitfall");
    captain->OnCollisionEnter(pit);
    EXPECT_EQ(captain->GetState(), CaptainBehavior::Stun);

    Hit("PlayerHeavyPunch", 600.0f, 0.0f, 0.0f);
    EXPECT_EQ(captain->health, -40);
    Frame();
    ASSERT_EQ(captain->GetState(), CaptainBehavior::Knockback);
    Frame();
    // "Knockback" 0 still pushes away at (captain - player) per second.
    EXPECT_LT(Velocity().x, 0.0f);
    FramesWhile(CaptainBehavior::Knockback);
    EXPECT_EQ(captain->GetState(), CaptainBehavior::Death);
    EXPECT_EQ(EnemyCollision::GetKillCount(world), 1);
    Frames(5 * 64 + 2);  // four seconds of dissolve and one more
    EXPECT_FALSE(Exists());
    EXPECT_EQ(EnemyCollision::GetKillCount(world), 1);
}

TEST_F(CaptainBehaviorTest, CaptainOnThePlayerStandsStillInsteadOfMovingByNaN) {
    PlacePlayer(world.GetComponent<Position>(entity)->value);
    for (int i = 0; i < 100; ++i) {
        captain->SetState(CaptainBehavior::Chase);
        captain->UpdateChase(world.GetComponent<Position>(player));
        const glm::vec3 velocity = Velocity();
        ASSERT_FALSE(std::isnan(velocity.x) || std::isnan(velocity.y) || std::isnan(velocity.z));
    }
}

// The debug key removes the captain with no death and no kill; its footsteps stop with it.
TEST_F(CaptainBehaviorTest, KeyZeroRemovesItWithoutAKillAndSilencesItsSteps) {
    ASSERT_TRUE(Audio::Init(AudioStudio::OutputMode::Null));
    Frame();
    ASSERT_EQ(captain->GetState(), CaptainBehavior::Chase);
    const std::string key = "event:/SFX/Enemy/Captain/Movement" + std::to_string(entity.GetID());
    HandleKeyEvent(GLFW_KEY_0, GLFW_PRESS, true);
    Frame();
    HandleKeyEvent(GLFW_KEY_0, GLFW_RELEASE, false);
    EndInputFrame();
    EXPECT_FALSE(Exists());
    EXPECT_EQ(EnemyCollision::GetKillCount(world), 0);
    EXPECT_FALSE(Audio::StopSound(key));
    Audio::Shutdown();
}

}  // namespace
