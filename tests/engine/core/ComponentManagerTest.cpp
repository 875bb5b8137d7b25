/*
 * Checks ComponentManager as it creates components by type name inside rttr variants. It covers
 * adding required components first and only once, including requirement cycles, and refusing types
 * that cannot be default-built, are unknown (which throws) or do not derive from Component. It
 * checks that base-type lists gather their derived lists, that removal waits until FlushRemovals,
 * and how the start-up flag gives behaviours their owner, world and Init. It also checks that
 * holders are listed in ascending id order, and that an invalid Entity orders after every valid
 * one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/ComponentManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TestComponents.h"

namespace {

class ComponentManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The behaviour counters are shared across tests, so they are reset here, and earlier log
        // text is drained.
        TestBehavior::ResetCounters();
        TakeLogText();
    }

    // The names come back in the order CopyComponents gives, which the tests compare against the
    // order components were added.
    std::vector<std::string> TypeNamesOf(Entity entity) {
        std::vector<std::string> names;
        for (rttr::variant* value : components.CopyComponents(entity)) {
            names.push_back(value->get_type().get_name().to_string());
        }
        return names;
    }

    ComponentManager components;
    const Entity entity{3};
};

TEST_F(ComponentManagerTest, CreatedComponentIsHeldByValue) {
    // The arguments are the type name, the entity, no world, and start-up switched on.
    rttr::variant* value = components.AddComponent("TestMatrix", entity, nullptr, true);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->get_type(), rttr::type::get<TestMatrix>());
    EXPECT_FLOAT_EQ(value->get_value<TestMatrix>().value, 1.0f);
    // The list hands back the very object inside the variant, so the component is not copied
    // between them.
    EXPECT_EQ(components.GetComponentList("TestMatrix")->GetObject(entity),
              &value->get_value<TestMatrix>());
}

TEST_F(ComponentManagerTest, RequirementsAreAddedFirstAndOnlyOnce) {
    components.AddComponent("TestCamera", entity, nullptr, true);
    // Requirements come before the component that needs them, so TestCamera lands last.
    EXPECT_EQ(TypeNamesOf(entity),
              (std::vector<std::string>{"TestMatrix", "TestTransform", "TestCamera"}));

    components.AddComponent("TestTransform", entity, nullptr, true);
    // TestTransform is already present as a requirement, so adding it again leaves three
    // components.
    EXPECT_EQ(components.GetComponentCount(entity), 3u);
}

// The cycle is cut where it closes: the type that started it is added without resolving again.
TEST_F(ComponentManagerTest, RequirementCycleEndsWithBothComponentsOnce) {
    components.AddComponent("TestCycleA", entity, nullptr, true);
    EXPECT_EQ(TypeNamesOf(entity), (std::vector<std::string>{"TestCycleA", "TestCycleB"}));
}

TEST_F(ComponentManagerTest, TypeWithoutDefaultConstructorIsRefused) {
    // The refusal returns null, adds nothing and logs an error.
    EXPECT_EQ(components.AddComponent("TestNoDefault", entity, nullptr, true), nullptr);
    EXPECT_EQ(components.GetComponentCount(entity), 0u);
    EXPECT_NE(TakeLogText().find("[error] Component TestNoDefault cannot be created"),
              std::string::npos);
}

TEST_F(ComponentManagerTest, AddingAnExistingComponentChangesNothing) {
    rttr::variant* first = components.AddComponent("TestBehavior", entity, nullptr, true);
    int signals = 0;
    // The callback is set only after the first add, so only the repeated add could fire it. It
    // outlives the test, so it is reset to nullptr at the end.
    ComponentManager::ComponentAddedCallback() = [&signals] { ++signals; };

    rttr::variant* second = components.AddComponent("TestBehavior", entity, nullptr, true);

    EXPECT_EQ(first, second);
    EXPECT_EQ(components.GetComponentCount(entity), 1u);
    // Init ran for the first add only.
    EXPECT_EQ(TestBehavior::initCalls, 1);
    EXPECT_EQ(signals, 0);
    ComponentManager::ComponentAddedCallback() = nullptr;
}

TEST_F(ComponentManagerTest, NewComponentSignalsTheEditor) {
    int signals = 0;
    ComponentManager::ComponentAddedCallback() = [&signals] { ++signals; };
    components.AddComponent("TestMatrix", entity, nullptr, true);
    EXPECT_EQ(signals, 1);
    ComponentManager::ComponentAddedCallback() = nullptr;
}

TEST_F(ComponentManagerTest, UnknownTypeNameThrows) {
    try {
        components.AddComponent("NoSuchThing", entity, nullptr, true);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        // The message must match the thrown text exactly, spelling included.
        EXPECT_STREQ(error.what(), "NoSuchThing is not a vaild type!");
    }
    // The failed add leaves no list behind for the unknown name.
    EXPECT_EQ(components.GetComponentList("NoSuchThing"), nullptr);
}

TEST_F(ComponentManagerTest, RegisteredNonComponentIsRefused) {
    EXPECT_EQ(components.AddComponent("TestValue", entity, nullptr, true), nullptr);
    EXPECT_EQ(TakeLogText(),
              "[error] Component of name TestValue does not exist. Did you derive TestValue by "
              "Component?\n");
    EXPECT_EQ(components.GetComponentList("TestValue"), nullptr);
}

TEST_F(ComponentManagerTest, BaseListsGatherDerivedListsAndHoldNothing) {
    components.AddComponent("TestBehavior", entity, nullptr, true);
    components.AddComponent("OtherTestBehavior", entity, nullptr, true);

    // Each base list exists but holds no entities of its own, and it reaches the lists of the
    // types derived from it.
    for (const char* base : {"Component", "Behavior"}) {
        ComponentList* list = components.GetComponentList(base);
        ASSERT_NE(list, nullptr) << base;
        EXPECT_TRUE(list->GetEntities().empty()) << base;
        EXPECT_TRUE(list->HasDerivedLists()) << base;
    }
    ComponentList* behaviors = components.GetComponentList("Behavior");
    EXPECT_EQ(behaviors->GetDerivedComponents(entity).size(), 2u);
    // Asking for InvalidEntity finds nothing in any derived list.
    EXPECT_TRUE(behaviors->GetDerivedComponents(InvalidEntity).empty());
    EXPECT_EQ(components.GetComponentList("Component")->GetDerivedComponents(entity).size(), 2u);
}

// A behaviour kind with its own derived kinds: whichever is created first, a walk over any base
// reaches every component exactly once.
TEST_F(ComponentManagerTest, BaseAndDerivedKindsAreEachReachedOnce) {
    const std::vector<std::vector<std::string>> creationOrders = {
        {"TestBaseBehavior", "TestDerivedBehavior"},
        {"TestDerivedBehavior", "TestBaseBehavior"},
    };
    for (const auto& order : creationOrders) {
        // A fresh store is used for each creation order, so the two runs do not affect each other.
        ComponentManager store;
        const Entity base(1);
        const Entity derived(2);
        for (const std::string& name : order) {
            store.AddComponent(name, name == "TestBaseBehavior" ? base : derived, nullptr, true);
        }
        const auto countOf = [&store](const char* list, Entity holder) {
            return store.GetComponentList(list)->GetDerivedComponents(holder).size();
        };
        for (const char* list : {"Component", "Behavior", "TestBaseBehavior"}) {
            EXPECT_EQ(countOf(list, base), 1u) << list << " after " << order.front();
            EXPECT_EQ(countOf(list, derived), 1u) << list << " after " << order.front();
        }
        // The derived list never reaches a holder of only the base kind.
        EXPECT_EQ(countOf("TestDerivedBehavior", base), 0u);
    }
}

TEST_F(ComponentManagerTest, RemovedComponentLivesUntilTheFlush) {
    components.AddComponent("TestBehavior", entity, nullptr, true);
    components.RemoveComponent("TestBehavior", entity);
    // Removing a second time before the flush is harmless.
    components.RemoveComponent("TestBehavior", entity);

    // The count drops at once, but the object stays reachable and gets no Exit until the flush.
    EXPECT_EQ(components.GetComponentCount(entity), 0u);
    EXPECT_NE(components.GetComponent("TestBehavior", entity), nullptr);
    EXPECT_EQ(TestBehavior::exitCalls, 0);

    components.FlushRemovals();
    EXPECT_EQ(components.GetComponent("TestBehavior", entity), nullptr);
    EXPECT_EQ(TestBehavior::exitCalls, 1);
    // A second flush finds nothing queued, so Exit is not called twice.
    components.FlushRemovals();
    EXPECT_EQ(TestBehavior::exitCalls, 1);
}

TEST_F(ComponentManagerTest, ComponentsDestroyedWithTheStoreGetNoExit) {
    {
        ComponentManager doomed;
        doomed.AddComponent("TestBehavior", entity, nullptr, true);
    }
    // Destroying the store without a flush calls no Exit.
    EXPECT_EQ(TestBehavior::exitCalls, 0);
}

TEST_F(ComponentManagerTest, RemoveAllComponentsEmptiesTheSequenceAtOnce) {
    components.AddComponent("TestCamera", entity, nullptr, true);
    // RemoveAllComponents also queues the requirements that TestCamera brought in.
    components.RemoveAllComponents(entity);

    EXPECT_EQ(components.GetComponentCount(entity), 0u);
    EXPECT_NE(components.GetComponent("TestCamera", entity), nullptr);
    components.FlushRemovals();
    EXPECT_EQ(components.GetComponent("TestCamera", entity), nullptr);
    EXPECT_EQ(components.GetComponent("TestMatrix", entity), nullptr);
}

TEST_F(ComponentManagerTest, ReAddingBeforeTheFlushKeepsTheComponent) {
    rttr::variant* original = components.AddComponent("TestBehavior", entity, nullptr, true);
    components.RemoveComponent("TestBehavior", entity);

    // Adding again before the flush cancels the removal and returns the original object.
    EXPECT_EQ(components.AddComponent("TestBehavior", entity, nullptr, true), original);
    components.FlushRemovals();

    EXPECT_EQ(components.GetComponent("TestBehavior", entity), original);
    EXPECT_EQ(components.GetComponentCount(entity), 1u);
    EXPECT_EQ(TestBehavior::exitCalls, 0);
}

// The queue keeps an entity taken back and queued again twice; it must still die once.
TEST_F(ComponentManagerTest, RemovalTakenBackThenQueuedAgainDestroysOnce) {
    components.AddComponent("TestBehavior", entity, nullptr, true);
    components.AddComponent("TestBehavior", Entity(1), nullptr, true);
    components.RemoveComponent("TestBehavior", entity);
    components.AddComponent("TestBehavior", entity, nullptr, true);
    // Entity 3 is queued, taken back, then queued again through RemoveAllComponents, while entity
    // 1 is never touched.
    components.RemoveAllComponents(entity);

    components.FlushRemovals();
    EXPECT_EQ(components.GetComponent("TestBehavior", entity), nullptr);
    EXPECT_NE(components.GetComponent("TestBehavior", Entity(1)), nullptr);
    EXPECT_EQ(TestBehavior::exitCalls, 1);
    EXPECT_EQ(components.GetComponentCount(Entity(1)), 1u);
}

TEST_F(ComponentManagerTest, BehaviorStartUpSwitch) {
    World owner("Owner");
    World* world = &owner;
    // With true, the behaviour gets its owner and world and runs Init. With false, its owner stays
    // InvalidEntity, its world stays null, and Init does not run.
    auto* started =
        &components.AddComponent("TestBehavior", Entity(1), world, true)->get_value<TestBehavior>();
    auto* loaded = &components.AddComponent("TestBehavior", Entity(2), world, false)
                        ->get_value<TestBehavior>();

    EXPECT_EQ(started->GetOwner(), Entity(1));
    EXPECT_EQ(started->GetWorld(), world);
    EXPECT_EQ(loaded->GetOwner(), InvalidEntity);
    EXPECT_EQ(loaded->GetWorld(), nullptr);
    EXPECT_EQ(TestBehavior::initCalls, 1);

    // A world holding start-up (the editor's edit mode) gives a new behaviour its owner only.
    owner.HoldBehaviorStartUp(true);
    auto* held =
        &components.AddComponent("TestBehavior", Entity(3), world, true)->get_value<TestBehavior>();
    EXPECT_EQ(held->GetOwner(), Entity(3));
    EXPECT_EQ(TestBehavior::initCalls, 1);
}

TEST_F(ComponentManagerTest, HoldersRunInAscendingIdOrder) {
    for (Entity::Id id : {9u, 2u, 5u})
        components.AddComponent("TestMatrix", Entity(id), nullptr, true);
    std::vector<Entity> order(components.GetComponentList("TestMatrix")->GetEntities().begin(),
                              components.GetComponentList("TestMatrix")->GetEntities().end());
    EXPECT_EQ(order, (std::vector<Entity>{Entity(2), Entity(5), Entity(9)}));
}

TEST(EntityTest, InvalidOrdersAfterEveryValidId) {
    EXPECT_FALSE(Entity().IsValid());
    EXPECT_EQ(Entity(), InvalidEntity);
    // A default Entity equals InvalidEntity, and even id 0xFFFFFFFE orders before it.
    EXPECT_LT(Entity(0xFFFFFFFEu), InvalidEntity);
    EXPECT_NE(Entity(1), Entity(2));
}

}  // namespace
