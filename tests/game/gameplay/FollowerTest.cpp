#include <gtest/gtest.h>

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Rotation.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/UICenter.h"
#include "engine/graphics/UITransform.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/Destructible.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/Follower.h"
#include "game/gameplay/Health.h"
#include "game/gameplay/StateTriggerComponent.h"
#include "support/TextFiles.h"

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

// A health bar's follower aimed at a knight that the level misnamed, or at the bar itself: it stays
// where the file put it, on the world and on the interface alike, and one line says which entity
// and which name, however often Init runs.
TEST_F(FollowerTest, AFollowerOfNoEntityOrOfItselfStaysAndSaysSoOnce) {
    const struct {
        const char* target;
        bool hasPosition;
    } cases[] = {{"Nobody", true}, {"Nobody", false}, {"Bar", true}, {"Bar", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.target) + (test.hasPosition ? " with" : " without"));
        world.DestroyEntity(entity);
        world.Update();
        entity = world.CreateEntity();
        world.SetEntityName(entity, "Bar");
        if (test.hasPosition) world.AddComponent<Position>(entity)->value = {9.0f, 9.0f, 9.0f};
        world.AddComponent<UITransform>(entity)->SetPosition({7.0f, 7.0f});
        TakeLogText();
        Follower* follower = Follow(test.target, {1.0f, 1.0f});
        follower->Init();
        for (int frame = 0; frame < 3; ++frame) world.Update();

        ASSERT_TRUE(Exists());
        EXPECT_FALSE(follower->IsActive());
        if (test.hasPosition) {
            EXPECT_EQ(At(), glm::vec3(9.0f));
        }
        EXPECT_EQ(world.GetComponent<UITransform>(entity)->GetPosition(), glm::vec2(7.0f));
        const std::string log = TakeLogText();
        const std::string said = std::string("Bar: the Follower's \"Target\" \"") + test.target;
        EXPECT_EQ(CountOf(log, said), 1) << log;
    }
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

// Interface elements following "Leader" at (1, 2) under a main camera at (10, 0) that shows 20
// units from top to bottom, with the interface 10 units high around (0, 0): the world point (x, y)
// is drawn under the interface point ((x - 10) / 2, y / 2).
class InterfaceFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTimeScale(1.0f);
        SetFrameTime(1.0f / 64.0f);
        const Entity cameraEntity = world.CreateEntity();
        Camera* camera = world.AddComponent<Camera>(cameraEntity);
        camera->orthographicSize = 20.0f;
        world.AddComponent<Position>(cameraEntity)->value = {10.0f, 0.0f, 0.0f};
        world.AddComponent<UICenter>(cameraEntity);
        GetMainCamera().Choose(camera);
        leader = world.CreateEntity();
        world.SetEntityName(leader, "Leader");
        world.AddComponent<Position>(leader)->value = {1.0f, 2.0f, 3.0f};
    }
    void TearDown() override { GetMainCamera().Choose(nullptr); }

    // An interface element 2 wide and 0.2 high at (7, 7), following "Leader" 4 units above it.
    Entity Element() {
        const Entity element = world.CreateEntity();
        UITransform* transform = world.AddComponent<UITransform>(element);
        transform->SetPosition({7.0f, 7.0f});
        transform->SetScale({2.0f, 0.2f});
        return element;
    }
    Follower* FollowLeader(Entity element, bool holdPlace = false) {
        Follower* follower = world.AddComponent<Follower>(element);
        follower->target = "Leader";
        follower->offset = {0.0f, 4.0f};
        follower->holdPlace = holdPlace;
        follower->Init();
        return follower;
    }
    glm::vec2 At(Entity element) const {
        return world.GetComponent<UITransform>(element)->GetPosition();
    }
    void MoveLeader(glm::vec2 to) {
        world.GetComponent<Position>(leader)->value = {to.x, to.y, 0.0f};
    }

    World world{"Interface follower"};
    Entity leader;
};

TEST_F(InterfaceFollowerTest, AnElementStandsWhereTheInterfaceIsDrawnOverItsTarget) {
    const Entity element = Element();
    Follower* follower = FollowLeader(element);
    EXPECT_EQ(At(element), glm::vec2(-4.5f, 3.0f));
    MoveLeader({-4.0f, -6.0f});
    follower->Update();
    EXPECT_EQ(At(element), glm::vec2(-7.0f, -1.0f));
    // Without a main camera the interface is not drawn: the element stays where it was.
    GetMainCamera().Choose(nullptr);
    MoveLeader({20.0f, 0.0f});
    follower->Update();
    EXPECT_EQ(At(element), glm::vec2(-7.0f, -1.0f));
    EXPECT_NE(world.GetComponent<Follower>(element), nullptr);
}

// A health bar carried over its target drains from the right: its left end stays at the left end
// of the full bar over the target wherever the target goes, whichever of the bar and its follower
// updates first in a frame.
TEST_F(InterfaceFollowerTest, AHealthBarRidesOverItsTargetWithItsLeftEndHeld) {
    Destructible* prop = world.AddComponent<Destructible>(leader);
    for (const bool barFirst : {true, false}) {
        prop->health = 100;
        MoveLeader({1.0f, 2.0f});
        const Entity element = Element();
        Health* bar = world.AddComponent<Health>(element);
        bar->target = "Leader";
        bar->Init();
        Follower* follower = FollowLeader(element);
        for (int frame = 0; frame < 2; ++frame) {
            bar->Update();
            follower->Update();
        }
        prop->health = 50;
        for (int frame = 0; frame < 64 * 6; ++frame) {
            MoveLeader({1.0f + frame * 0.05f, 2.0f - frame * 0.01f});
            if (barFirst) bar->Update();
            follower->Update();
            if (!barFirst) bar->Update();
        }
        const glm::vec3 leaderAt = world.GetComponent<Position>(leader)->value;
        const glm::vec2 fullBarCentre{(leaderAt.x - 10.0f) / 2.0f, (leaderAt.y + 4.0f) / 2.0f};
        const UITransform* transform = world.GetComponent<UITransform>(element);
        EXPECT_NEAR(bar->GetShownFraction(), 0.5f, 1e-5f) << barFirst;
        EXPECT_NEAR(transform->GetScale().x, 1.0f, 1e-4f) << barFirst;
        EXPECT_NEAR(transform->GetPosition().x - transform->GetScale().x / 2.0f,
                    fullBarCentre.x - 1.0f, 1e-4f)
            << barFirst;
        EXPECT_NEAR(transform->GetPosition().y, fullBarCentre.y, 1e-4f) << barFirst;
    }
}

// A knight's health bar and its frame go in the frame in which it falls, while its shadow, on the
// world, lies under the body until the dissolve is nearly over; the captain's go as it falls too.
TEST_F(InterfaceFollowerTest, AnElementOverAnEnemyGoesAsTheEnemyFalls) {
    EnemyBehavior* knight = world.AddComponent<EnemyBehavior>(leader);
    const Entity bar = Element();
    FollowLeader(bar);
    const Entity shadow = world.CreateEntity();
    world.AddComponent<Position>(shadow);
    Follower* shadowFollower = world.AddComponent<Follower>(shadow);
    shadowFollower->target = "Leader";
    shadowFollower->Init();
    world.GetSystemManager().AddSystem("BehaviorSystem");
    world.Update();
    ASSERT_NE(world.GetComponent<Follower>(bar), nullptr);
    knight->SetState(EnemyBehavior::Death);
    world.Update();
    world.Update();
    EXPECT_EQ(world.GetComponent<Follower>(bar), nullptr);
    EXPECT_NE(world.GetComponent<Follower>(shadow), nullptr);

    world.RemoveComponent<EnemyBehavior>(leader);
    world.Update();
    CaptainBehavior* captain = world.AddComponent<CaptainBehavior>(leader);
    const Entity captainBar = Element();
    FollowLeader(captainBar);
    world.Update();
    ASSERT_NE(world.GetComponent<Follower>(captainBar), nullptr);
    captain->SetState(CaptainBehavior::Death);
    world.Update();
    world.Update();
    EXPECT_EQ(world.GetComponent<Follower>(captainBar), nullptr);
}

// The captain's health bar and its frame along the top of the screen hold their places while the
// captain moves, and both go in the frame the bar's fill empties, before the captain's knockback
// and death play out.
TEST_F(InterfaceFollowerTest, AHeldBarAndFrameStayPutAndGoAsTheCaptainsHealthEmpties) {
    CaptainBehavior* captain = world.AddComponent<CaptainBehavior>(leader);
    captain->health = 40;
    const Entity frame = Element();
    const Entity barEntity = Element();
    Health* bar = world.AddComponent<Health>(barEntity);
    bar->target = "Leader";
    bar->Init();
    for (const Entity& element : {frame, barEntity}) FollowLeader(element, true);
    world.GetSystemManager().AddSystem("BehaviorSystem");
    for (const glm::vec2& to : {glm::vec2(-4.0f, -6.0f), glm::vec2(20.0f, 3.0f)}) {
        MoveLeader(to);
        world.Update();
        EXPECT_EQ(At(frame), glm::vec2(7.0f, 7.0f));
        EXPECT_EQ(At(barEntity), glm::vec2(7.0f, 7.0f));
    }
    captain->health = 0;
    world.Update();
    EXPECT_EQ(world.GetComponent<UITransform>(frame), nullptr);
    EXPECT_EQ(world.GetComponent<UITransform>(barEntity), nullptr);
    EXPECT_NE(captain->GetState(), CaptainBehavior::Death);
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
