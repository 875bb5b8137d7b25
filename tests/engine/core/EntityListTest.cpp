/*
 * Tests EntityList, the set of entities a World keeps through its entity manager: its typed
 * ForEach walk, its Filter copies, and the type checks its templates make. It also tests
 * ComponentManager's derived-component lookup. Each test builds a fresh World from the fixture,
 * adds components through World calls and reads the world list back through All(). Removing a
 * component or destroying an entity only queues the change, and World::Update carries it out, so
 * tests call Update wherever the queued state must be settled.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/EntityList.h"
#include "engine/core/World.h"
#include "support/TestComponents.h"
#include "support/TestSystems.h"

namespace {

class EntityListTest : public ::testing::Test {
protected:
    // Returns a reference to the world's own list rather than a copy, so checks made after later
    // changes see those changes.
    EntityList& All() { return world.GetEntityManager().GetEntityList(); }

    World world{"Test"};
};

// Cameras are added in the order 3, 0, 1, yet the walk must give 0, 1, 3 in ascending id order,
// and each pointer it passes must match the world's own lookup for that entity.
TEST_F(EntityListTest, ForEachVisitsHoldersOfEveryTypeInAscendingIdOrder) {
    std::vector<Entity> created;
    for (int index = 0; index < 5; ++index) created.push_back(world.CreateEntity());
    // Added out of id order; entity 2 lacks the camera, entity 4 everything.
    for (int index : {3, 0, 1}) world.AddComponent<TestCamera>(created[index]);
    world.AddComponent<TestTransform>(created[2]);

    std::vector<Entity> visited;
    // The callable gets the entity, then one pointer per listed type in the order the types are
    // named.
    All().ForEach<TestTransform, TestCamera>(
        [&](Entity entity, TestTransform* transform, TestCamera* camera) {
            EXPECT_EQ(transform, world.GetComponent<TestTransform>(entity));
            EXPECT_EQ(camera, world.GetComponent<TestCamera>(entity));
            visited.push_back(entity);
        });
    EXPECT_EQ(visited, (std::vector<Entity>{created[0], created[1], created[3]}));
}

// TestBehavior was never added here, so no list exists for it, and the callable never runs even
// though the entity holds TestMatrix.
TEST_F(EntityListTest, ForEachCallsNothingWhileATypeHasNoList) {
    const Entity entity = world.CreateEntity();
    world.AddComponent<TestMatrix>(entity);
    int calls = 0;
    All().ForEach<TestMatrix, TestBehavior>([&](Entity, TestMatrix*, TestBehavior*) { ++calls; });
    EXPECT_EQ(calls, 0);

    // An emptied list still exists: the walk runs and finds nobody.
    world.AddComponent<TestBehavior>(entity);
    world.RemoveComponent<TestBehavior>(entity);
    All().ForEach<TestMatrix, TestBehavior>([&](Entity, TestMatrix*, TestBehavior*) { ++calls; });
    EXPECT_EQ(calls, 1);  // queued for removal, so still there until the flush
    // Update flushes the queued removal, so the list stays but is empty and the count stays at 1.
    world.Update();
    All().ForEach<TestMatrix, TestBehavior>([&](Entity, TestMatrix*, TestBehavior*) { ++calls; });
    EXPECT_EQ(calls, 1);
}

// Each of the 50 first holders spawns one holder and destroys itself, and the walk also reaches
// the entities spawned during it.
TEST_F(EntityListTest, ForEachStaysValidWhileTheCallableSpawnsAndDestroys) {
    for (int index = 0; index < 50; ++index) world.AddComponent<TestMatrix>(world.CreateEntity());
    int calls = 0;
    All().ForEach<TestMatrix>([&](Entity entity, TestMatrix*) {
        ++calls;
        // Only ids below 50 spawn, so spawned entities do not spawn in turn and the walk ends.
        if (entity.GetID() < 50) {
            const Entity spawned = world.CreateEntity();
            world.AddComponent<TestMatrix>(spawned);
            world.AddComponent<TestCamera>(spawned);
        }
        world.DestroyEntity(entity);
    });
    // The 100 calls are the 50 first holders plus the 50 they spawned. Destruction is deferred, so
    // no entity drops out mid-walk.
    EXPECT_EQ(calls, 100);
    world.Update();
    // Every visited entity was destroyed inside the walk, so after the flush the world list is
    // empty.
    EXPECT_TRUE(All().GetEntities().empty());
}

// Filter returns a separate, non-world list that holds a snapshot of the holders; later changes in
// the world do not reach it.
TEST_F(EntityListTest, FilterCopiesTheHoldersOfTheWorldListOnly) {
    const Entity first = world.CreateEntity();
    const Entity second = world.CreateEntity();
    world.AddComponent<TestMatrix>(first);
    EXPECT_TRUE(All().Filter<TestCamera>().GetEntities().empty());

    EntityList filtered = All().Filter<TestMatrix>();
    EXPECT_FALSE(filtered.IsWorldList());
    world.AddComponent<TestMatrix>(second);
    world.RemoveComponent<TestMatrix>(first);
    // The snapshot still names first, whose matrix was removed, and misses second, which gained
    // one afterwards.
    EXPECT_EQ(filtered.GetEntities(), std::set<Entity>{first});
    // The removal from first is only queued, so first still counts as a holder in the world list.
    EXPECT_EQ(All().Filter<TestMatrix>().GetEntities(), (std::set<Entity>{first, second}));
    // Filtering a non-world list yields an empty list even for the type it was built from.
    EXPECT_TRUE(filtered.Filter<TestMatrix>().GetEntities().empty());
    // TestValue, which Filter on the world list refuses, gives an empty list here without
    // throwing.
    EXPECT_TRUE(filtered.Filter<TestValue>().GetEntities().empty());
}

// The walk goes over the holders of the rarest type, yet visits only the list's own entities, in
// ascending id order, whichever type comes first.
TEST_F(EntityListTest, ForEachOnAFilteredListVisitsItsOwnHoldersOnly) {
    std::vector<Entity> created;
    for (int index = 0; index < 6; ++index) {
        created.push_back(world.CreateEntity());
        world.AddComponent<TestMatrix>(created.back());
    }
    for (int index : {4, 1, 5}) world.AddComponent<TestCamera>(created[index]);
    // Every entity 0..5 holds TestMatrix; the filter copies only 1, 4 and 5.
    EntityList filtered = All().Filter<TestCamera>();
    world.AddComponent<TestCamera>(created[0]);  // after the filter: not in it

    std::vector<Entity> visited;
    // A generic lambda takes any number of component pointers, so one visitor serves both walks.
    const auto visit = [&](Entity entity, auto*...) { visited.push_back(entity); };
    filtered.ForEach<TestMatrix, TestCamera>(visit);
    EXPECT_EQ(visited, (std::vector<Entity>{created[1], created[4], created[5]}));
    visited.clear();
    // The world list includes entity 0, which gained its camera after the filter was taken, still
    // in ascending order.
    All().ForEach<TestMatrix, TestCamera>(visit);
    EXPECT_EQ(visited, (std::vector<Entity>{created[0], created[1], created[4], created[5]}));
}

// Each typed entry point, on the lists and on the component manager, throws std::runtime_error
// with this same text naming the refused type.
TEST_F(EntityListTest, TypedTemplatesRefuseNonComponentsNamingTheType) {
    const std::string message =
        "TestValue is not a valid component type (Must be derived from component and be "
        "registered properly!";
    // Fails the test if the call returns normally; an exception other than runtime_error escapes
    // the lambda and fails it too.
    const auto expectRefused = [&](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), message);
        }
    };
    world.AddComponent<TestMatrix>(world.CreateEntity());
    expectRefused(
        [&] { All().ForEach<TestMatrix, TestValue>([](Entity, TestMatrix*, TestValue*) {}); });
    expectRefused([&] { All().Filter<TestValue>(); });
    expectRefused([&] { world.GetComponentManager().GetComponentList<TestValue>(); });
    expectRefused([&] { world.GetComponentManager().GetDerivedComponents<TestValue>(Entity(0)); });
}

// The counts follow the support classes' hierarchy: all three components count for Behavior, two
// count for TestBaseBehavior and none count for TestBehavior.
TEST_F(EntityListTest, DerivedComponentsGiveEveryBehaviourOfTheEntityOnce) {
    const Entity entity = world.CreateEntity();
    ComponentManager& components = world.GetComponentManager();
    // An entity with no components gives an empty result, not an error.
    EXPECT_TRUE(components.GetDerivedComponents<Behavior>(entity).empty());

    // The base class's own component comes after a derived class's was filed.
    world.AddComponent<TestDerivedBehavior>(entity);
    world.AddComponent<TestBaseBehavior>(entity);
    world.AddComponent<TestBehavior>(entity);
    EXPECT_EQ(components.GetDerivedComponents<Behavior>(entity).size(), 3u);
    EXPECT_EQ(components.GetDerivedComponents<TestBaseBehavior>(entity).size(), 2u);
    EXPECT_TRUE(components.GetDerivedComponents<TestBehavior>(entity).empty());
}

}  // namespace
