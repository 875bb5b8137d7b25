/*
 * Checks SystemManager, reached through a World. Systems are added and removed by registered name
 * and kept in run order, with ties led by the most recently added. InitAll, UpdateAll and
 * UpdateEditorSystems walk that list. The test systems record each call in a shared Journal and
 * can run a per-test action during Update, which is how the tests add, remove or clear systems
 * mid-walk. ResetTestSystems in both SetUp and TearDown empties that journal and those actions, so
 * no test sees another's.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SystemManager.h"
#include "engine/core/World.h"
#include "support/TestComponents.h"
#include "support/TestSystems.h"

namespace {

class SystemManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTestSystems();
        TakeLogText();
    }
    void TearDown() override { ResetTestSystems(); }

    // Converts rttr types to their registered names so lists compare as strings.
    static std::vector<std::string> NamesOf(const std::vector<rttr::type>& types) {
        std::vector<std::string> names;
        for (rttr::type type : types) names.push_back(type.get_name().to_string());
        return names;
    }
    // In run order.
    std::vector<std::string> Names() const { return NamesOf(systems.GetSystemTypes()); }

    World world{"Test"};
    // A reference into world, so it must be declared after world to bind to a constructed object.
    SystemManager& systems = world.GetSystemManager();
};

TEST_F(SystemManagerTest, SmallerOrdersRunFirstAndTheLastAddedLeadsATie) {
    EXPECT_TRUE(systems.GetSystemTypes().empty());
    systems.AddSystem("LateSystem");
    systems.AddSystem("EarlySystem");
    systems.AddSystem("OtherLateSystem");
    // LateSystem and OtherLateSystem tie, and OtherLateSystem was added later, so it leads;
    // EarlySystem runs first although it was added in between.
    EXPECT_EQ(Names(), (std::vector<std::string>{"EarlySystem", "OtherLateSystem", "LateSystem"}));

    systems.UpdateAll();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"EarlySystem.Update", "OtherLateSystem.Update",
                                                   "LateSystem.Update"}));
}

// What a world file keeps: adding the systems again in their added order gives back the run order,
// which adding them in run order would not (a tie would come back reversed).
TEST_F(SystemManagerTest, AddedOrderGivesBackTheRunOrder) {
    systems.AddSystem("LateSystem");
    systems.AddSystem("EarlySystem");
    systems.AddSystem("OtherLateSystem");
    systems.AddSystem("EditorSystem");
    // Removing and re-adding EarlySystem moves it to the end of the added order, while its run
    // place stays first.
    systems.RemoveSystem("EarlySystem");
    systems.AddSystem("EarlySystem");
    const std::vector<std::string> added = NamesOf(systems.GetSystemTypesInAddedOrder());
    EXPECT_EQ(added, (std::vector<std::string>{"LateSystem", "OtherLateSystem", "EditorSystem",
                                               "EarlySystem"}));

    World copy{"Copy"};
    // Replaying the added order into a new world re-adds each tie in its original sequence, so the
    // run order comes back the same.
    for (const std::string& name : added) copy.GetSystemManager().AddSystem(name);
    EXPECT_EQ(NamesOf(copy.GetSystemManager().GetSystemTypes()), Names());
}

TEST_F(SystemManagerTest, DuplicateIsRefusedWithAWarningAndKeepsItsPlace) {
    systems.AddSystem("LateSystem");
    systems.AddSystem("OtherLateSystem");
    TakeLogText();
    // The duplicate is refused, so LateSystem keeps its place behind OtherLateSystem instead of
    // moving ahead as a newly added tie would.
    systems.AddSystem("LateSystem");

    EXPECT_EQ(TakeLogText(),
              "[warning] SystemManager: the system LateSystem has already been added!\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"OtherLateSystem", "LateSystem"}));
    systems.InitAll();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OtherLateSystem.Init", "LateSystem.Init"}));
}

TEST_F(SystemManagerTest, InvalidNamesAreLoggedAndSkipped) {
    // An unknown name and a registered type that is not a system get the same error, and neither
    // is added.
    for (const char* name : {"NoSuchSystem", "TestMatrix"}) {
        systems.AddSystem(name);
        EXPECT_EQ(TakeLogText(), std::string("[error] SystemManager: The System ") + name +
                                     " is invalid! Did you use the REGISTER_SYSTEM(" + name +
                                     ")?\n");
    }
    EXPECT_TRUE(systems.GetSystemTypes().empty());
}

TEST_F(SystemManagerTest, TypedAddRefusesNonSystems) {
    // The typed add throws instead of logging, and its message is checked word for word.
    try {
        systems.AddSystem<TestMatrix>();
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "TestMatrix is not a valid component type (Must be derived from component and "
                     "be registered properly!");
    }
    // The manager still accepts systems after the throw.
    systems.AddSystem<EarlySystem>();
    EXPECT_EQ(Names(), std::vector<std::string>{"EarlySystem"});
}

TEST_F(SystemManagerTest, GetSystemFindsOnlyTheExactRunningType) {
    systems.AddSystem("EarlySystem");
    // Lookup needs the exact added type: the System base and a system that was not added give null
    // without logging. A non-system or invalid type also logs an error.
    EXPECT_NE(systems.GetSystem(rttr::type::get<EarlySystem>()), nullptr);
    EXPECT_EQ(systems.GetSystem(rttr::type::get<LateSystem>()), nullptr);
    EXPECT_EQ(systems.GetSystem(rttr::type::get<System>()), nullptr);
    EXPECT_EQ(TakeLogText(), "");

    EXPECT_EQ(systems.GetSystem(rttr::type::get<TestMatrix>()), nullptr);
    EXPECT_EQ(TakeLogText(),
              "[error] Cannot get system of type, TestMatrix! Make sure the system is derived     "
              "by system before trying to accessing it \n");
    EXPECT_EQ(systems.GetSystem(rttr::type::get_by_name("NoSuchType")), nullptr);
    EXPECT_EQ(TakeLogText(),
              "[error] Cannot get system of invalid type! (SystemManager::GetSystem) \n");
}

TEST_F(SystemManagerTest, ClearRunsNoExitAndRemoveRunsExactlyOne) {
    systems.AddSystem("EarlySystem");
    systems.AddSystem("LateSystem");
    systems.RemoveSystem("LateSystem");
    // Removing a system that is no longer there does nothing, so only one Exit is journalled.
    systems.RemoveSystem("LateSystem");
    EXPECT_EQ(Journal(), std::vector<std::string>{"LateSystem.Exit"});
    EXPECT_EQ(Names(), std::vector<std::string>{"EarlySystem"});

    // Clear drops every system without calling Exit, so the journal still holds one entry, and the
    // manager accepts new systems afterwards.
    systems.Clear();
    EXPECT_EQ(Journal().size(), 1u);
    EXPECT_TRUE(systems.GetSystemTypes().empty());
    systems.AddSystem("LateSystem");
    EXPECT_EQ(Names(), std::vector<std::string>{"LateSystem"});
}

TEST_F(SystemManagerTest, SystemAddedDuringAWalkRunsInThatPassWhenItsPlaceIsAhead) {
    systems.AddSystem("EarlySystem");
    // LateSystem sorts after EarlySystem, so the walk reaches it in the same pass.
    EarlySystem::actions.onUpdate = [](World& world) {
        world.GetSystemManager().AddSystem("LateSystem");
    };
    systems.UpdateAll();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"EarlySystem.Update", "LateSystem.Update"}));
}

// Each system in turn removes itself, the next one, or clears the list in the middle of a walk.
TEST_F(SystemManagerTest, RemovingOrClearingDuringAWalkSkipsNothingItKeeps) {
    systems.AddSystem("LateSystem");
    systems.AddSystem("OtherLateSystem");
    systems.AddSystem("EarlySystem");

    // EarlySystem runs first and removes itself and OtherLateSystem; each removal runs Exit at
    // once, and the walk still goes on to LateSystem.
    EarlySystem::actions.onUpdate = [](World& world) {
        world.GetSystemManager().RemoveSystem("EarlySystem");
        world.GetSystemManager().RemoveSystem("OtherLateSystem");
    };
    systems.UpdateAll();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"EarlySystem.Update", "EarlySystem.Exit",
                                                   "OtherLateSystem.Exit", "LateSystem.Update"}));
    EXPECT_EQ(Names(), std::vector<std::string>{"LateSystem"});

    Journal().clear();
    systems.AddSystem("EarlySystem");
    // Clearing mid-walk ends the pass: nothing else updates, and Clear calls no Exit.
    EarlySystem::actions.onUpdate = [](World& world) { world.GetSystemManager().Clear(); };
    systems.UpdateAll();
    EXPECT_EQ(Journal(), std::vector<std::string>{"EarlySystem.Update"});
    EXPECT_TRUE(systems.GetSystemTypes().empty());
}

TEST_F(SystemManagerTest, EditorStepRunsOnlyMarkedSystems) {
    systems.AddSystem("EditorSystem");
    systems.AddSystem("EarlySystem");
    // Only EditorSystem takes part in the editor step, so EarlySystem does not update.
    systems.UpdateEditorSystems();
    EXPECT_EQ(Journal(), std::vector<std::string>{"EditorSystem.Update"});
}

}  // namespace
