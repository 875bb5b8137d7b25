/*
 * Checks how BehaviorSystem walks behaviours in a world that has the system added. It covers the
 * order of Update and LateUpdate, Init paired with Start, Exit reaching every behaviour, and what
 * happens with no behaviours at all. It also checks that each object is visited once whatever its
 * class depth, and that the walk stays valid while behaviours spawn and remove components. The
 * test behaviours append lines such as "0.Update" to the shared Journal, prefixed by entity id,
 * with "B" marking OtherJournalBehavior.
 */
#include "engine/core/BehaviorSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "support/TestComponents.h"
#include "support/TestSystems.h"

namespace {

class BehaviorSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Test-system state is reset both before and after each test so it cannot pass from one
        // test to the next.
        ResetTestSystems();
        world.GetSystemManager().AddSystem("BehaviorSystem");
    }
    void TearDown() override { ResetTestSystems(); }

    // Adding with the world and true gives the behaviour its owner and world and runs its start-up
    // at once.
    Entity WithBehavior(const char* type) {
        const Entity entity = world.CreateEntity();
        world.GetComponentManager().AddComponent(type, entity, &world, true);
        return entity;
    }

    World world{"Test"};
};

TEST_F(BehaviorSystemTest, EveryUpdateComesBeforeAnyLateUpdate) {
    WithBehavior("JournalBehavior");
    WithBehavior("OtherJournalBehavior");
    // The journal is cleared after the behaviours are created so only the walk under test is
    // recorded.
    Journal().clear();
    world.Update();
    // Every behaviour's Update runs before any LateUpdate, even across two behaviour types.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"0.Update", "B1.Update", "0.LateUpdate",
                                                   "B1.LateUpdate"}));
}

TEST_F(BehaviorSystemTest, StartUpPairsInitWithStartAndExitReachesEveryBehaviour) {
    WithBehavior("JournalBehavior");
    WithBehavior("JournalBehavior");
    Journal().clear();
    world.GetSystemManager().InitAll();
    // Each behaviour gets Init and then Start before the next behaviour begins.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"0.Init", "0.Start", "1.Init", "1.Start"}));
    Journal().clear();
    world.GetSystemManager().ExitAll();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"0.Exit", "1.Exit"}));
}

TEST_F(BehaviorSystemTest, WithoutBehavioursTheWalksDoNothing) {
    world.AddComponent<TestMatrix>(world.CreateEntity());
    world.GetSystemManager().InitAll();
    world.Update();
    world.GetSystemManager().ExitAll();
    EXPECT_TRUE(Journal().empty());
}

// A base behaviour class met before and after its derived class is still walked once per object.
TEST_F(BehaviorSystemTest, EachBehaviourIsVisitedOnceWhateverItsClassDepth) {
    WithBehavior("OtherJournalBehavior");
    WithBehavior("JournalBehavior");
    WithBehavior("OtherJournalBehavior");
    Journal().clear();
    world.GetSystemManager().ExitAll();
    // The lines are sorted because only once-per-object is checked here, not the order across
    // lists.
    std::sort(Journal().begin(), Journal().end());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"1.Exit", "B0.Exit", "B2.Exit"}));
}

// Behaviours spawn hitboxes and bullets (with behaviours of their own) and remove themselves.
TEST_F(BehaviorSystemTest, WalkStaysValidWhileBehavioursSpawnAndRemove) {
    for (int index = 0; index < 20; ++index) WithBehavior("JournalBehavior");
    // Each walker makes a bullet entity with its own behaviour, removes its own JournalBehavior,
    // and destroys the bullet, all inside its Update.
    JournalBehavior::onUpdate = [](JournalBehavior& behavior) {
        World& world = *behavior.GetWorld();
        const Entity bullet = world.CreateEntity();
        world.AddComponent<OtherJournalBehavior>(bullet);
        world.AddComponent<TestMatrix>(bullet);
        world.RemoveComponent<JournalBehavior>(behavior.GetOwner());
        world.DestroyEntity(bullet);
    };
    Journal().clear();
    world.Update();

    const auto count = [](const std::string& suffix) {
        return std::count_if(Journal().begin(), Journal().end(), [&](const std::string& line) {
            return line.size() > suffix.size() &&
                   line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
    };
    // Twenty updates by the walkers, then twenty late updates: by the walkers, or by bullets made
    // since (a behaviour added during one walk first shows in the next).
    EXPECT_EQ(count(".Update"), 20);
    EXPECT_EQ(count(".LateUpdate"), 40);
    // Each of the 20 removed walkers and 20 destroyed bullets gets exactly one Exit.
    EXPECT_EQ(count(".Exit"), 40);
    // Only the 20 original entities remain, because every bullet was destroyed in the same update.
    EXPECT_EQ(world.GetEntityManager().GetEntityList().GetEntities().size(), 20u);
}

}  // namespace
