#include <gtest/gtest.h>

#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/Rotation.h"
#include "engine/core/World.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/Follower.h"
#include "game/gameplay/StateTriggerComponent.h"

namespace {

// A target named "Leader" at (1, 2, 3) and a follower entity with a Position, stepped by the
// behaviour system.
class FollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTimeScale(1.0f);
        SetFrameTime(0.25f);
        world.GetSystemManager().AddSystem("BehaviorSystem");
        leader = world.CreateEntity();
        world.SetEntityName(leader, "Leader");
        world.AddComponent<Position>(leader)->value = {1.0f, 2.0f, 3.0f};
        entity = world.CreateEntity();
        world.AddComponent<Position>(entity)->value = {9.0f, 9.0f, 9.0f};
    }
    void TearDown() override { SetTimeScale(1.0f); }

    Follower* Follow(const std::string& target, glm::vec2 offset) {
        Follower copy;  // made as an archetype instance is: a copy, then Init
        copy.target = target;
        copy.offset = offset;
        Follower* follower = world.AddComponent<Follower>(entity);
        *follower = copy;
        follower->SetOwner(entity, &world);
        follower->Init();
        return follower;
    }
    glm::vec3 At() const { return world.GetComponent<Position>(entity)->value; }
    bool Exists() const { return world.GetComponent<Follower>(entity) != nullptr; }

    World world{"Follower"};
    Entity leader;
    Entity entity;
};

TEST_F(FollowerTest, KeepsTheOffsetInXAndYAndTheTargetsDepth) {
    Follow("Leader", {0.5f, -3.0f});
    EXPECT_EQ(At(), glm::vec3(1.5f, -1.0f, 3.0f));
    world.GetComponent<Position>(leader)->value = {-4.0f, 0.0f, -7.0f};
    world.Update();
    EXPECT_EQ(At(), glm::vec3(-3.5f, -3.0f, -7.0f));
}

TEST_F(FollowerTest, AnUnknownTargetLeavesTheFollowerWhereItIs) {
    const Follower* follower = Follow("Nobody", {1.0f, 1.0f});
    world.Update();
    world.Update();
    EXPECT_TRUE(Exists());
    EXPECT_FALSE(follower->IsActive());
    EXPECT_EQ(At(), glm::vec3(9.0f));
}

TEST_F(FollowerTest, GoesWhenItsTargetIsDestroyed) {
    Follow("Leader", {0.0f, 0.0f});
    world.DestroyEntity(leader);
    world.Update();
    EXPECT_TRUE(Exists());
    world.Update();
    EXPECT_FALSE(Exists());
}

TEST_F(FollowerTest, GoesWhenAKnightsDissolveIsNearlyOver) {
    EnemyBehavior* knight = world.AddComponent<EnemyBehavior>(leader);
    Follow("Leader", {0.0f, 0.0f});
    const double cases[] = {4.0, 0.5, 0.49};
    for (double decay : cases) {
        knight->decayTimer = decay;
        world.Update();
        EXPECT_EQ(Exists(), decay >= 0.5) << decay;
    }
}

TEST_F(FollowerTest, ATargetWithoutPositionOrAFollowerWithoutOneIsSafe) {
    world.RemoveComponent<Position>(entity);
    world.Update();
    Follow("Leader", {1.0f, 1.0f});
    world.Update();
    EXPECT_TRUE(Exists());
}

// The stun marker of a knight shows, turning one turn per second, only while the knight is
// stunned; on anything else it stays hidden.
TEST_F(FollowerTest, StateTriggerTurnsOnlyWhileTheKnightIsStunned) {
    EnemyBehavior* knight = world.AddComponent<EnemyBehavior>(leader);
    Follow("Leader", {0.0f, 3.2f});
    StateTriggerComponent* trigger = world.AddComponent<StateTriggerComponent>(entity);
    Rotation* rotation = world.GetComponent<Rotation>(entity);
    ASSERT_NE(rotation, nullptr);
    knight->SetState(EnemyBehavior::Stun);
    trigger->Update();
    EXPECT_FLOAT_EQ(rotation->value, -90.0f);
    SetTimeScale(0.0f);
    SetFrameTime(0.25f);
    trigger->Update();
    EXPECT_FLOAT_EQ(rotation->value, -90.0f);
    SetTimeScale(1.0f);
    SetFrameTime(0.25f);
    knight->SetState(EnemyBehavior::Idle);
    trigger->Update();
    EXPECT_FLOAT_EQ(rotation->value, -90.0f);
}

// The marker turns silently: a line a frame for every stunned knight flooded the output.
TEST_F(FollowerTest, StateTriggerWritesNothingWhileTheKnightIsStunned) {
    EnemyBehavior* knight = world.AddComponent<EnemyBehavior>(leader);
    Follow("Leader", {0.0f, 3.2f});
    StateTriggerComponent* trigger = world.AddComponent<StateTriggerComponent>(entity);
    knight->SetState(EnemyBehavior::Stun);
    ::testing::internal::CaptureStdout();
    for (int frame = 0; frame < 3; ++frame) trigger->Update();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST(StateTrigger, WithoutAFollowerOrAKnightNothingHappens) {
    World world("Trigger");
    const Entity entity = world.CreateEntity();
    StateTriggerComponent* trigger = world.AddComponent<StateTriggerComponent>(entity);
    trigger->Update();
    Follower* follower = world.AddComponent<Follower>(entity);
    follower->SetTargetEntity(world.CreateEntity());
    trigger->Update();
    EXPECT_EQ(world.GetComponent<Rotation>(entity)->value, 0.0f);
}

}  // namespace
