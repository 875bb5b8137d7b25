#include <gtest/gtest.h>

#include "engine/core/BehaviorPostCollisionSystem.h"
#include "engine/core/Collider.h"
#include "engine/core/World.h"
#include "game/gameplay/CollisionCleanup.h"
#include "support/TestSystems.h"

namespace {

// The collision events of a few steps, with the contacts set by hand where the collision step
// would record them.
class BehaviorPostCollisionSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTestSystems();
        world.GetSystemManager().AddSystem("BehaviorPostCollisionSystem");
        world.GetSystemManager().AddSystem("CollisionCleanup");
    }
    void TearDown() override { ResetTestSystems(); }

    Entity WithCollider(std::initializer_list<const char*> behaviors) {
        const Entity entity = world.CreateEntity();
        world.AddComponent<Collider>(entity);
        for (const char* behavior : behaviors) {
            world.GetComponentManager().AddComponent(behavior, entity, &world, true);
        }
        return entity;
    }

    // One step in which the entity's collider touched the given entities.
    std::vector<std::string> Step(Entity entity, std::initializer_list<Entity> touched) {
        Collider* collider = world.GetComponent<Collider>(entity);
        collider->contacts.assign(touched.begin(), touched.end());
        collider->collided = touched.size() != 0;
        if (collider->collided) world.GetContactLedger().Note(entity);
        Journal().clear();
        world.Update();
        return Journal();
    }

    World world{"Test"};
};

using Calls = std::vector<std::string>;

TEST_F(BehaviorPostCollisionSystemTest, ContactOverThreeStepsBeginsStaysAndEnds) {
    const Entity knight = WithCollider({"JournalBehavior"});
    const Entity hitbox = WithCollider({});

    EXPECT_EQ(Step(knight, {hitbox}), (Calls{"0.Enter 1", "0.Stay 1"}));
    EXPECT_EQ(Step(knight, {hitbox}), Calls{"0.Stay 1"});
    EXPECT_EQ(Step(knight, {hitbox}), Calls{"0.Stay 1"});
    EXPECT_EQ(Step(knight, {}), Calls{"0.Exit 1"});
    EXPECT_EQ(Step(knight, {}), Calls{});
}

TEST_F(BehaviorPostCollisionSystemTest, EndIsDeliveredWhenOneOfSeveralContactsGoes) {
    const Entity knight = WithCollider({"JournalBehavior"});
    const Entity left = WithCollider({});
    const Entity right = WithCollider({});

    EXPECT_EQ(Step(knight, {left, right}),
              (Calls{"0.Enter 1", "0.Stay 1", "0.Enter 2", "0.Stay 2"}));
    EXPECT_EQ(Step(knight, {right}), (Calls{"0.Stay 2", "0.Exit 1"}));
}

// Contacts a handler or another system recorded out of id order: new and gone contacts are still
// told apart, and the calls follow the recorded order.
TEST_F(BehaviorPostCollisionSystemTest, ContactsOutOfIdOrderBeginAndEndOnce) {
    const Entity knight = WithCollider({"JournalBehavior"});
    const Entity left = WithCollider({});
    const Entity right = WithCollider({});

    EXPECT_EQ(Step(knight, {right, left}),
              (Calls{"0.Enter 2", "0.Stay 2", "0.Enter 1", "0.Stay 1"}));
    EXPECT_EQ(Step(knight, {left}), (Calls{"0.Stay 1", "0.Exit 2"}));
    EXPECT_EQ(Step(knight, {right, left}), (Calls{"0.Enter 2", "0.Stay 2", "0.Stay 1"}));
    EXPECT_EQ(Step(knight, {}), (Calls{"0.Exit 2", "0.Exit 1"}));
}

TEST_F(BehaviorPostCollisionSystemTest, EachBehaviourOfTheEntityGetsItsCallsInTurn) {
    const Entity knight = WithCollider({"JournalBehavior", "OtherJournalBehavior"});
    const Entity hitbox = WithCollider({});
    EXPECT_EQ(Step(knight, {hitbox}), (Calls{"0.Enter 1", "0.Stay 1", "B0.Enter 1", "B0.Stay 1"}));
}

TEST_F(BehaviorPostCollisionSystemTest, ColliderThatNeverTouchesGetsNoCalls) {
    const Entity idle = WithCollider({"JournalBehavior"});
    EXPECT_EQ(Step(idle, {}), Calls{});
}

TEST_F(BehaviorPostCollisionSystemTest, CleanupMovesTheContactsToThePreviousStep) {
    const Entity knight = WithCollider({});
    const Entity other = WithCollider({});
    Step(knight, {other});
    const Collider* collider = world.GetComponent<Collider>(knight);
    EXPECT_TRUE(collider->contacts.empty());
    EXPECT_FALSE(collider->collided);
    EXPECT_EQ(collider->previousContacts, std::deque<Entity>{other});
}

// A collider that touched something and is gone by the next step (a swing's hitbox) leaves nothing
// to visit; the one it touched still hears the contact end.
TEST_F(BehaviorPostCollisionSystemTest, AHolderDestroyedAfterItsContactIsPassedOver) {
    const Entity knight = WithCollider({"JournalBehavior"});
    const Entity hitbox = WithCollider({"OtherJournalBehavior"});
    world.GetComponent<Collider>(hitbox)->contacts.push_back(knight);
    world.GetContactLedger().Note(hitbox);
    world.DestroyEntity(hitbox);  // at the end of the step
    EXPECT_EQ(Step(knight, {hitbox}),
              (Calls{"0.Enter 1", "0.Stay 1", "B1.Enter 0", "B1.Stay 0", "B1.Exit"}));
    EXPECT_EQ(Step(knight, {}), Calls{"0.Exit 1"});
    EXPECT_EQ(Step(knight, {}), Calls{});
}

}  // namespace
