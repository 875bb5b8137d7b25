/*
 * Tests EntityManager on its own, paired with a bare ComponentManager rather than a World. It
 * covers id allocation, unique names with numbered suffixes, and deferred, optionally delayed
 * destruction. Step sets the frame time, runs the manager's Update, then flushes component
 * removals, so destructions queued before a Step take effect during it. SetUp restores a time
 * scale of 1 and zeroes TestBehavior's counters, because both are global state that outlives a
 * single test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ComponentManager.h"
#include "engine/core/EntityManager.h"
#include "engine/core/FrameTime.h"
#include "support/TestComponents.h"

namespace {

class EntityManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTimeScale(1.0f);
        TestBehavior::ResetCounters();
    }

    // One step's worth of the world's end-of-step work after a frame of that many seconds.
    void Step(float seconds) {
        SetFrameTime(seconds);
        entities.Update();
        components.FlushRemovals();
    }

    // An entity counts as alive while it is in the manager's list, which still includes those
    // queued for destruction.
    bool IsAlive(Entity entity) const {
        return entities.GetEntityList().GetEntities().count(entity) != 0;
    }

    ComponentManager components;
    // Declared after components because it takes that member's address; members are built in
    // declaration order, so components already exists.
    EntityManager entities{&components};
};

// Clear empties the list and restarts the id counter, so the next id is 0 again.
TEST_F(EntityManagerTest, IdsRunFromZeroAndRestartAfterClear) {
    EXPECT_EQ(entities.CreateEntity(), Entity(0));
    EXPECT_EQ(entities.CreateEntity(), Entity(1));
    entities.Clear();
    EXPECT_TRUE(entities.GetEntityList().GetEntities().empty());
    EXPECT_EQ(entities.CreateEntity(), Entity(0));
}

// The first taker keeps the bare name and later takers get " (1)", " (2)"; asking again for the
// name an entity already holds leaves it unchanged.
TEST_F(EntityManagerTest, TakenNamesGetNumberedSuffixes) {
    const Entity first = entities.CreateEntity();
    const Entity second = entities.CreateEntity();
    const Entity third = entities.CreateEntity();
    for (Entity entity : {first, second, third}) entities.SetEntityName(entity, "Crate");

    EXPECT_EQ(entities.GetEntityName(first), "Crate");
    EXPECT_EQ(entities.GetEntityName(second), "Crate (1)");
    EXPECT_EQ(entities.GetEntityName(third), "Crate (2)");
    EXPECT_EQ(entities.GetEntityByName("Crate (2)"), third);

    entities.SetEntityName(first, "Crate");
    EXPECT_EQ(entities.GetEntityName(first), "Crate");
}

// Names asked for many times resume past the suffixes known held, but a suffix freed by a
// destruction or a rename is the first one given again.
TEST_F(EntityManagerTest, FreedSuffixesAreGivenAgain) {
    std::vector<Entity> crates;
    for (int i = 0; i < 5; ++i) {
        crates.push_back(entities.CreateEntity());
        entities.SetEntityName(crates.back(), "Crate");
    }
    EXPECT_EQ(entities.GetEntityName(crates[4]), "Crate (4)");
    // Suffix (1) is freed by a destruction, which takes effect at the Step, and suffix (3) by
    // renaming crates[3] to Box.
    entities.DestroyEntity(crates[1]);
    Step(0.0f);
    entities.SetEntityName(crates[3], "Box");

    const auto nameNew = [&](const char* name) {
        const Entity entity = entities.CreateEntity();
        entities.SetEntityName(entity, name);
        return entities.GetEntityName(entity);
    };
    // The lowest freed suffix goes first, (1), then (3); after that the count resumes past the
    // highest held, (4), at (5).
    EXPECT_EQ(nameNew("Crate"), "Crate (1)");
    EXPECT_EQ(nameNew("Crate"), "Crate (3)");
    EXPECT_EQ(nameNew("Crate"), "Crate (5)");
    // "Crate (2)" is held, so the candidates run (3), (4) and (5), all held by now, and then (6),
    // which is free.
    EXPECT_EQ(nameNew("Crate (2)"), "Crate (6)");
    // An entity asked to take a name of its own sequence keeps the one it holds.
    entities.SetEntityName(crates[2], "Crate");
    EXPECT_EQ(entities.GetEntityName(crates[2]), "Crate (2)");
}

// As the cases show, a bracketed number is raised by one and anything after the closing bracket is
// dropped ("Crate (3) copy" gives "Crate (4)"), with the space before the bracket kept or left out
// as it was. A bracket with no number, a lone open bracket, or a number at 2147483647 or too long
// to parse gets " (1)" appended to the whole name instead.
TEST_F(EntityManagerTest, CandidateNames) {
    const struct {
        const char* taken;
        const char* next;
    } cases[] = {
        {"Crate", "Crate (1)"},
        {"Crate (1)", "Crate (2)"},
        {"Crate(7)", "Crate(8)"},
        {"Crate (x)", "Crate (x) (1)"},
        {"Crate (3) copy", "Crate (4)"},
        {"Crate (", "Crate ( (1)"},
        {"Crate (2147483646)", "Crate (2147483647)"},
        {"Crate (2147483647)", "Crate (2147483647) (1)"},
        {"Crate (99999999999999999999999999)", "Crate (99999999999999999999999999) (1)"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(EntityManager::NextCandidateName(test.taken), test.next) << test.taken;
    }
}

// After a rename the old name is free for another entity, and a newly created entity starts with
// an empty name.
TEST_F(EntityManagerTest, RenamingFreesTheOldName) {
    const Entity door = entities.CreateEntity();
    entities.SetEntityName(door, "Door");
    entities.SetEntityName(door, "Gate");
    EXPECT_EQ(entities.GetEntityByName("Door"), InvalidEntity);

    const Entity other = entities.CreateEntity();
    entities.SetEntityName(other, "Door");
    EXPECT_EQ(entities.GetEntityName(other), "Door");
    EXPECT_EQ(entities.GetEntityName(entities.CreateEntity()), "");
}

// An undelayed destruction leaves the entity alive until the next Step, which removes its
// components (TestBehavior's exit counter reaches 1), its name and its pending entry; the name is
// then free for a new entity.
TEST_F(EntityManagerTest, DestructionRemovesComponentsNameAndEntityAtTheNextUpdate) {
    const Entity doomed = entities.CreateEntity();
    entities.SetEntityName(doomed, "Player");
    components.AddComponent("TestBehavior", doomed, nullptr, true);

    entities.DestroyEntity(doomed);
    EXPECT_TRUE(IsAlive(doomed));
    Step(0.0f);

    EXPECT_FALSE(IsAlive(doomed));
    EXPECT_EQ(entities.GetEntityByName("Player"), InvalidEntity);
    EXPECT_EQ(components.GetComponent("TestBehavior", doomed), nullptr);
    EXPECT_EQ(TestBehavior::exitCalls, 1);
    EXPECT_TRUE(entities.GetPendingDestructions().empty());

    const Entity next = entities.CreateEntity();
    entities.SetEntityName(next, "Player");
    EXPECT_EQ(entities.GetEntityName(next), "Player");
}

// Repeated delays keep the shorter one in either order: after 0.3 s both entities are alive, and
// after 0.6 s the 0.5 s delay has run out for both, so 2.0 s never replaced it.
TEST_F(EntityManagerTest, ShorterDelayWins) {
    const Entity longThenShort = entities.CreateEntity();
    const Entity shortThenLong = entities.CreateEntity();
    entities.DestroyEntity(longThenShort, 2.0f);
    entities.DestroyEntity(longThenShort, 0.5f);
    entities.DestroyEntity(shortThenLong, 0.5f);
    entities.DestroyEntity(shortThenLong, 2.0f);

    Step(0.3f);
    EXPECT_TRUE(IsAlive(longThenShort));
    EXPECT_TRUE(IsAlive(shortThenLong));
    Step(0.3f);
    EXPECT_FALSE(IsAlive(longThenShort));
    EXPECT_FALSE(IsAlive(shortThenLong));
}

// No delay beats the pending 3 s, so one 0.01 s step destroys the entity.
TEST_F(EntityManagerTest, DestroyWithoutDelayOverridesAPendingDelay) {
    const Entity entity = entities.CreateEntity();
    entities.DestroyEntity(entity, 3.0f);
    entities.DestroyEntity(entity);
    Step(0.01f);
    EXPECT_FALSE(IsAlive(entity));
}

// At time scale 0 the scaled frame time is zero, so ten one-second steps never use up a 0.1 s
// delay, while the undelayed destruction still goes through.
TEST_F(EntityManagerTest, TimeScaleZeroHoldsDelaysButNotImmediateDestruction) {
    SetTimeScale(0.0f);
    const Entity delayed = entities.CreateEntity();
    const Entity immediate = entities.CreateEntity();
    entities.DestroyEntity(delayed, 0.1f);
    entities.DestroyEntity(immediate);
    for (int frame = 0; frame < 10; ++frame) Step(1.0f);
    EXPECT_TRUE(IsAlive(delayed));
    EXPECT_FALSE(IsAlive(immediate));
}

// Ids never created, and InvalidEntity, may be passed to DestroyEntity; after the step nothing
// stays queued.
TEST_F(EntityManagerTest, DestroyingAnUnknownEntityIsHarmless) {
    entities.DestroyEntity(Entity(42));
    entities.DestroyEntity(InvalidEntity, 0.0f);
    Step(0.0f);
    EXPECT_TRUE(entities.GetPendingDestructions().empty());
}

}  // namespace
