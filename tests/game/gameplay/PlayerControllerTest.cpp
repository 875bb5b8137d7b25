#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scale.h"
#include "engine/graphics/LayerComponent.h"
#include "engine/graphics/ParticleSystemComponent.h"
#include "game/gameplay/ObeliskBullet.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerData.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

namespace {

using PlayerControllerTest = PlayerFixture;

TEST_F(PlayerControllerTest, InitFacesRightAndResetsTheSpeed) {
    world.GetComponent<PlayerData>(player)->speed = 4.0f;
    world.GetComponent<Scale>(player)->value.x = 2.0f;
    controller->Init();
    EXPECT_EQ(world.GetComponent<PlayerData>(player)->speed, 0.0f);
    EXPECT_EQ(world.GetComponent<Scale>(player)->value.x, -2.0f);
    EXPECT_NE(world.GetComponent<LayerComponent>(player), nullptr);
    EXPECT_EQ(controller->GetState(), PlayerState::Idle);

    Frame();  // the first movement step turns the unset speed into the walking speed
    EXPECT_EQ(world.GetComponent<PlayerData>(player)->speed, 10.0f);
}

struct MovementCase {
    std::vector<int> held;
    glm::vec2 velocity;
    PlayerState state;
    float scaleX;
};

TEST_F(PlayerControllerTest, HeldActionsSetVelocityStateAndFacing) {
    const MovementCase cases[] = {
        {{}, {0, 0}, PlayerState::Idle, -1},
        {{MoveRight}, {10, 0}, PlayerState::Run, -1},
        {{MoveLeft}, {-10, 0}, PlayerState::Run, 1},
        {{MoveRight, MoveLeft}, {10, 0}, PlayerState::Run, -1},  // right wins
        {{MoveUp}, {0, 10}, PlayerState::Run, -1},
        {{MoveUp, MoveDown}, {0, 10}, PlayerState::Run, -1},  // up wins
        {{MoveDown, MoveLeft}, {-10, -10}, PlayerState::Run, 1},
    };
    for (const MovementCase& test : cases) {
        for (int action : test.held) Hold(action);
        Frame();
        EXPECT_EQ(glm::vec2(PlayerVelocity()), test.velocity) << test.held.size();
        EXPECT_EQ(controller->GetState(), test.state) << test.held.size();
        EXPECT_EQ(world.GetComponent<Scale>(player)->value.x, test.scaleX) << test.held.size();
        for (int action : test.held) Release(action);
        Frame();  // back to standing: idle, facing kept
        EXPECT_EQ(controller->GetState(), PlayerState::Idle);
        EXPECT_EQ(PlayerVelocity(), glm::vec3(0.0f));
    }
    EXPECT_EQ(PlayerAnimation(), "idle");
}

TEST_F(PlayerControllerTest, EveryDashLastsHalfASecondInTheFacingDirection) {
    for (int dash = 0; dash < 2; ++dash) {
        Hold(MoveLeft);
        Press(Dash);
        Release(MoveLeft);
        ASSERT_EQ(controller->GetState(), PlayerState::Dash) << dash;
        Frames(26);  // 0.45 s into the dash
        EXPECT_EQ(controller->GetState(), PlayerState::Dash) << dash;
        EXPECT_EQ(PlayerVelocity().x, -30.0f) << dash;
        EXPECT_EQ(PlayerAnimation(), "Dash");
        Frames(6);
        EXPECT_EQ(controller->GetState(), PlayerState::Idle) << dash;
        EXPECT_EQ(PlayerVelocity(), glm::vec3(0.0f)) << dash;
    }
}

TEST_F(PlayerControllerTest, DashNeedsHorizontalMovementAndNoVerticalAction) {
    Press(Dash);  // standing still: the step leaves the velocity at zero and ends it
    EXPECT_EQ(controller->GetState(), PlayerState::Idle);

    Hold(MoveRight);
    Hold(MoveUp);
    Press(Dash);
    EXPECT_EQ(controller->GetState(), PlayerState::Run);
}

TEST_F(PlayerControllerTest, DashStartsInsideTheLevelsVerticalRange) {
    GetLevelYRange() = {20.0f, -20.0f};
    world.GetComponent<Position>(player)->value.y = 25.0f;
    Hold(MoveRight);
    Press(Dash);
    EXPECT_EQ(world.GetComponent<Position>(player)->value.y, 17.0f);

    // A range never measured (no layer system) moves nobody.
    GetLevelYRange() = LevelYRange();
    Frames(40);
    world.GetComponent<Position>(player)->value.y = 25.0f;
    Press(Dash);
    EXPECT_EQ(world.GetComponent<Position>(player)->value.y, 25.0f);
}

struct HitCase {
    const char* name;
    float bulletDamage;  // < 0: no bullet on the other entity
    int health;
    int healthAfter;
    PlayerState state;
};

TEST_F(PlayerControllerTest, HitsCostTheirDamageAndHurtOrKill) {
    const HitCase cases[] = {
        {"EnemyAttack", -1, 100, 90, PlayerState::Hurt},
        {"KnightEnemyAttack (3)", -1, 100, 90, PlayerState::Hurt},  // a substring test
        {"EnemyAttack", -1, 11, 1, PlayerState::Hurt},
        {"EnemyAttack", -1, 10, 0, PlayerState::Death},
        {"Bullet", 7.9f, 100, 93, PlayerState::Hurt},  // truncated
        {"Bullet", 10.5f, 100, 90, PlayerState::Hurt},
        {"Wall", -1, 100, 100, PlayerState::Idle},
    };
    for (const HitCase& test : cases) {
        controller->SetState(PlayerState::Idle);
        controller->health = test.health;
        Entity other = Named(test.name);
        if (test.bulletDamage >= 0) {
            world.AddComponent<ObeliskBullet>(other)->damage = test.bulletDamage;
        }
        controller->OnCollisionEnter(other);
        EXPECT_EQ(controller->health, test.healthAfter) << test.name << " " << test.health;
        EXPECT_EQ(controller->GetState(), test.state) << test.name << " " << test.health;
    }
}

TEST_F(PlayerControllerTest, HitsWhileHurtOrDeadChangeNothing) {
    Entity attack = Named("EnemyAttack");
    for (PlayerState state : {PlayerState::Hurt, PlayerState::Death}) {
        controller->SetState(state);
        controller->OnCollisionEnter(attack);
        EXPECT_EQ(controller->health, 100);
        EXPECT_EQ(controller->GetState(), state);
    }
}

TEST_F(PlayerControllerTest, HurtStandsStillForTheHitCooldownThenIdles) {
    Hold(MoveRight);
    Frame();
    Entity attack = Named("EnemyAttack");
    controller->OnCollisionEnter(attack);
    EXPECT_EQ(PlayerVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(PlayerAnimation(), "hurt");

    Frames(23);  // 0.38 s of the 0.4 s
    EXPECT_EQ(controller->GetState(), PlayerState::Hurt);
    EXPECT_EQ(PlayerVelocity(), glm::vec3(0.0f));
    Frame(0.02f);
    EXPECT_EQ(controller->GetState(), PlayerState::Idle);  // even with the key still held
    EXPECT_EQ(PlayerVelocity(), glm::vec3(0.0f));
    Frame();
    EXPECT_EQ(controller->GetState(), PlayerState::Run);
}

TEST_F(PlayerControllerTest, HurtLeavesHitParticlesAtThePlayerForHalfASecond) {
    world.GetComponent<Position>(player)->value = {3.0f, 4.0f, 0.5f};
    Entity attack = Named("EnemyAttack");
    controller->OnCollisionEnter(attack);
    const Entity particles = world.GetEntityByName("PlayerHitParticles");
    ASSERT_TRUE(particles.IsValid());
    EXPECT_EQ(world.GetComponent<Position>(particles)->value, glm::vec3(3.0f, 4.0f, 0.51f));
    Frames(29);
    EXPECT_TRUE(world.GetEntityByName("PlayerHitParticles").IsValid());
    Frames(2);
    EXPECT_FALSE(world.GetEntityByName("PlayerHitParticles").IsValid());
}

TEST_F(PlayerControllerTest, WalkDustFollowsTheMovingPlayerAndStopsWithIt) {
    world.GetComponent<Position>(player)->value = {1.0f, 5.0f, 0.0f};
    Hold(MoveRight);
    Frame();
    const Entity dust = world.GetEntityByName("PlayerWalkParticles");
    ASSERT_TRUE(dust.IsValid());
    auto* emitter = world.GetComponent<ParticleSystemComponent>(dust);
    const float emission = emitter->emissionCount;
    EXPECT_GT(emission, 0.0f);
    Frame();
    EXPECT_EQ(glm::vec2(world.GetComponent<Position>(dust)->value),
              glm::vec2(world.GetComponent<Position>(player)->value) - glm::vec2(0.0f, 3.9f));

    Release(MoveRight);
    Frame();
    EXPECT_EQ(emitter->emissionCount, 0.0f);
    Hold(MoveUp);
    Frame();
    EXPECT_EQ(emitter->emissionCount, emission);
    EXPECT_EQ(world.GetEntityByName("PlayerWalkParticles (1)"), Entity());  // reused, not respawned
}

// Effects whose archetypes are missing are skipped: no empty entity is left behind per attempt.
TEST_F(PlayerControllerTest, MissingEffectArchetypesSpawnNothing) {
    TemporaryFolder folder;
    ScopedWorkingDirectory inside(folder.Path());
    const std::size_t entities = world.GetEntityManager().GetEntityList().GetEntities().size();
    Hold(MoveRight);
    Frames(3);
    Entity attack = Named("EnemyAttack");
    controller->OnCollisionEnter(attack);
    Frames(3);
    EXPECT_EQ(world.GetEntityManager().GetEntityList().GetEntities().size(), entities + 1);
    EXPECT_EQ(controller->GetState(), PlayerState::Hurt);
}

TEST_F(PlayerControllerTest, MissingComponentIsReportedAndAddedAgain) {
    Frame();
    TakeLogText();
    world.RemoveComponent<Velocity>(player);
    Frame();  // removed at the end of this frame
    Frame();
    EXPECT_NE(TakeLogText().find("Player Controller is missing necessary component(s)."),
              std::string::npos);
    EXPECT_NE(world.GetComponent<Velocity>(player), nullptr);
}

// Without a main camera no death transition can play: the game-over world follows the cooldown
// at once instead of leaving the dead player on screen for good.
TEST_F(PlayerControllerTest, DeathWithoutACameraGoesToGameOverAfterTheCooldown) {
    controller->health = 5;
    Entity attack = Named("EnemyAttack");
    controller->OnCollisionEnter(attack);
    ASSERT_EQ(controller->GetState(), PlayerState::Death);
    EXPECT_EQ(PlayerAnimation(), "Death");
    Frames(29);
    EXPECT_TRUE(loadedWorlds.empty());
    Frames(3);
    EXPECT_EQ(loadedWorlds, std::vector<std::string>{"assets/Worlds/GameOver.world"});
}

}  // namespace
