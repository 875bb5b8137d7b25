/*
 * Tests World loading, world changes, archetype instances and typed component access. SetUp swaps
 * the installed WorldHooks for a loader that reads the in-memory Files() map and for audio and
 * fade-in hooks that write to Journal(); TearDown puts the original hooks back. Test systems and
 * behaviours also log to Journal(), so each case compares the exact order of load, Exit, audio
 * clearing, Init and fade-in. The tests expect changes requested during an update, or while
 * systems exit, to wait until the step ends, and a failed load to leave the running world as it
 * was. CurrentWorldTest covers the global current world and checks that it is not torn down at
 * process exit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/core/FrameTime.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "support/TestComponents.h"
#include "support/TestSystems.h"

namespace {

// Once armed, ends the process with code 3 when destroyed: its destructor stands for those of
// components that own graphics or audio resources, which must not run once those are shut down.
struct ExitWitness : Component {
    // std::_Exit ends the process at once with code 3, so the death test below sees 3 instead of
    // the 0 it expects.
    ~ExitWitness() override {
        if (armed) std::_Exit(3);
    }
    // Set only after AddComponent has returned, so only a destruction after that point ends the
    // process.
    static inline bool armed = false;
    RTTR_ENABLE(Component)
};

// A world "file" the test loader reads: its name, systems and the names of its entities, each of
// which gets a JournalBehavior the way the world reader adds behaviours.
struct TestWorldFile {
    // Passed to ResetForLoad, so it becomes the world's name.
    std::string name;
    std::vector<std::string> systems;
    // Repeated names are allowed; the world gives the second "Knight" the name "Knight (1)".
    std::vector<std::string> entities;
    // Refused the way a reader refuses a file it has checked: before anything is reset.
    bool refused = false;
};

// A function-local static, so SetUp can replace its contents for each test and the capture-free
// LoadTestWorld can reach it as a hook.
std::map<std::string, TestWorldFile>& Files() {
    static std::map<std::string, TestWorldFile> files;
    return files;
}

// An unknown path fails before anything is journaled. A refused file is journaled but returns
// before ResetForLoad, so the running world stays intact. Otherwise the world is reset under the
// file's name, systems are added in order, and each entity gets a name and a JournalBehavior.
bool LoadTestWorld(World& world, const std::string& path, std::string& reason) {
    auto file = Files().find(path);
    if (file == Files().end()) {
        reason = "the file cannot be opened";
        return false;
    }
    Journal().push_back("Load " + path);
    if (file->second.refused) {
        reason = "a value out of range";
        return false;
    }
    // Reached only after every refusal check, so a failed load never clears the old world.
    world.ResetForLoad(file->second.name);
    for (const std::string& system : file->second.systems) {
        world.GetSystemManager().AddSystem(system);
    }
    for (const std::string& entityName : file->second.entities) {
        const Entity entity = world.CreateEntity();
        world.SetEntityName(entity, entityName);
        rttr::variant* value =
            world.GetComponentManager().AddComponent("JournalBehavior", entity, &world, false);
        // The behaviour is given its entity and world explicitly after being added.
        value->get_value<JournalBehavior>().SetOwner(entity, &world);
    }
    return true;
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTestSystems();
        TestBehavior::ResetCounters();
        TakeLogText();
        SetTimeScale(1.0f);
        Files() = {
            {"a.world", {"A", {"EarlySystem", "BehaviorSystem"}, {"Hero"}}},
            {"b.world", {"B", {"LateSystem"}, {"Knight", "Knight"}}},
            {"c.world", {"C", {}, {}}},
            {"broken.world", {"Broken", {"LateSystem"}, {}, true}},
        };
        // The hooks installed by the linked modules are saved, then cleared, so only the three
        // test hooks act during a test.
        WorldHooks& hooks = GetWorldHooks();
        installedHooks = hooks;
        hooks = WorldHooks{};
        hooks.load = LoadTestWorld;
        hooks.clearAudio = [] { Journal().push_back("ClearAudio"); };
        hooks.startFadeIn = [](World& world) { Journal().push_back("FadeIn " + world.GetName()); };
    }
    void TearDown() override {
        GetWorldHooks() = installedHooks;
        ResetTestSystems();
    }

    // Loads a world the way start-up does, then forgets what that wrote to the journal.
    void Start(const std::string& path) {
        // The level2 test's journal shows that LoadWorld runs no Init, so start-up calls InitAll
        // itself.
        ASSERT_TRUE(world.LoadWorld(path));
        world.GetSystemManager().InitAll();
        Journal().clear();
    }

    // The hooks the linked modules installed, put back after each test.
    WorldHooks installedHooks;
    // Named "Hello" so that tests can check the name is kept when a load is refused or deferred.
    World world{"Hello"};
};

TEST_F(WorldTest, ChangeOutsideAnUpdateRunsAtOnce) {
    Start("a.world");
    world.ChangeWorld("b.world");

    // Order: the loader runs, the old behaviour and system exit, audio is cleared, then the new
    // system inits and the fade-in starts.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Load b.world", "0.Exit", "EarlySystem.Exit",
                                                   "ClearAudio", "LateSystem.Init", "FadeIn B"}));
    EXPECT_EQ(world.GetName(), "B");
    EXPECT_EQ(world.GetEntityByName("Knight"), Entity(0));
    EXPECT_EQ(world.GetEntityByName("Knight (1)"), Entity(1));
    EXPECT_EQ(world.GetEntityByName("Hero"), InvalidEntity);
}

TEST_F(WorldTest, ChangesRequestedDuringAnUpdateRunOnceAtItsEnd) {
    Start("a.world");
    const Entity doomed = world.CreateEntity();
    world.AddComponent<TestBehavior>(doomed);
    // Both change requests and the destroy happen inside the update. Only the last request,
    // b.world, is loaded, after LateUpdate, and c.world is never read.
    EarlySystem::actions.onUpdate = [doomed](World& updating) {
        updating.ChangeWorld("c.world");
        updating.ChangeWorld("b.world");
        updating.DestroyEntity(doomed);
        Journal().push_back("Requested");
    };
    world.Update();

    // The destroyed behaviour's Exit runs once, even though a world change follows in the same
    // step.
    EXPECT_EQ(TestBehavior::exitCalls, 1);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"0.Update", "0.LateUpdate", "EarlySystem.Update",
                                        "Requested", "Load b.world", "0.Exit", "EarlySystem.Exit",
                                        "ClearAudio", "LateSystem.Init", "FadeIn B"}));
    EXPECT_TRUE(world.GetPendingWorldPath().empty());
    EXPECT_FALSE(world.IsUpdating());
}

TEST_F(WorldTest, ChangeRequestedWhileSystemsExitOrInitWaitsForTheNextStep) {
    Start("a.world");
    // A change requested from a system's Exit during ChangeWorld does not nest: B finishes loading
    // and c.world waits as the pending path.
    EarlySystem::actions.onExit = [](World& exiting) { exiting.ChangeWorld("c.world"); };
    world.ChangeWorld("b.world");
    EXPECT_EQ(world.GetName(), "B");
    EXPECT_EQ(world.GetPendingWorldPath(), "c.world");

    LateSystem::actions.onInit = [](World& starting) { starting.ChangeWorld("a.world"); };
    // Update runs the pending c.world. C has no systems, so LateSystem's Init hook never fires and
    // nothing new is left pending.
    world.Update();
    EXPECT_EQ(world.GetName(), "C");
    EXPECT_EQ(world.GetPendingWorldPath(), "");
}

TEST_F(WorldTest, ChangeFromAnEditModeSystemIsDeferredToTheEndOfTheStep) {
    world.GetSystemManager().AddSystem("EditorSystem");
    // This world was never started: the edit-mode system requests the change, still sees "Hello"
    // during its update, and the load runs after UpdateEditorSystems finishes its step.
    EditorSystem::actions.onUpdate = [](World& editing) {
        editing.ChangeWorld("c.world");
        Journal().push_back(editing.GetName());
    };
    world.UpdateEditorSystems();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"EditorSystem.Update", "Hello", "Load c.world",
                                                   "EditorSystem.Exit", "ClearAudio", "FadeIn C"}));
}

TEST_F(WorldTest, FailedChangeKeepsTheRunningWorldAndSaysWhyOnStandardError) {
    Start("a.world");
    const struct {
        const char* path;
        std::vector<std::string> journal;
        const char* line;
    } cases[] = {
        {"missing.world", {}, "Cannot load the world missing.world: the file cannot be opened\n"},
        {"broken.world",
         {"Load broken.world"},
         "Cannot load the world broken.world: a value out of range\n"},
    };
    for (const auto& failure : cases) {
        testing::internal::CaptureStderr();
        world.ChangeWorld(failure.path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), failure.line);
        EXPECT_EQ(Journal(), failure.journal) << "no Exit, no Init, no fade-in";
        // World A stays in place after each failure: same name, Hero still entity 0, both systems
        // still present.
        EXPECT_EQ(world.GetName(), "A");
        EXPECT_EQ(world.GetEntityByName("Hero"), Entity(0));
        EXPECT_EQ(world.GetSystemManager().GetSystemTypes().size(), 2u);
        Journal().clear();
    }
    world.Update();
    EXPECT_EQ(Journal().front(), "0.Update") << "the running world goes on";
}

TEST_F(WorldTest, LoadNeedsAReaderAndAnIdleWorld) {
    // With no load hook, LoadWorld fails and logs "no world reader".
    GetWorldHooks().load = nullptr;
    EXPECT_FALSE(world.LoadWorld("a.world"));
    EXPECT_NE(TakeLogText().find("no world reader"), std::string::npos);

    GetWorldHooks().load = LoadTestWorld;
    world.GetSystemManager().AddSystem("EarlySystem");
    bool loaded = true;
    // Unlike ChangeWorld, a LoadWorld call made during an update is refused rather than deferred,
    // and the name stays "Hello".
    EarlySystem::actions.onUpdate = [&loaded](World& updating) {
        loaded = updating.LoadWorld("c.world");
    };
    world.Update();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(world.GetName(), "Hello");
}

TEST_F(WorldTest, LoadResetsEverythingAndKeepsAudioForLevelsTwoAndThree) {
    Start("a.world");
    const Entity leftover = world.CreateEntity();
    world.DestroyEntityAfter(leftover, 0.5f);

    Files()["level2.world"] = {"Level 2", {}, {"Survivor"}};
    ASSERT_TRUE(world.LoadWorld("level2.world"));
    // LoadWorld on its own exits the old behaviour and systems; no ClearAudio, Init or fade-in
    // appears in the journal for this load.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Load level2.world", "0.Exit", "EarlySystem.Exit"}));
    EXPECT_TRUE(world.GetSystemManager().GetSystemTypes().empty());
    EXPECT_EQ(world.GetEntityManager().GetEntityList().GetEntities().size(), 1u);
    EXPECT_EQ(world.GetComponentManager().GetComponentList("TestBehavior"), nullptr);

    // The old world's pending destruction of id 1 must not reach the new world's entity 1.
    const Entity newcomer = world.CreateEntity();
    // Entity ids start again after the reset: Survivor is 0, so the next entity reuses id 1, the
    // same id as the old leftover.
    ASSERT_EQ(newcomer, Entity(1));
    // Three frames of 0.5 s pass the old 0.5 s destruction timer; the new entity 1 must survive
    // it.
    for (int frame = 0; frame < 3; ++frame) {
        SetFrameTime(0.5f);
        world.Update();
    }
    EXPECT_EQ(world.GetEntityManager().GetEntityList().GetEntities().count(newcomer), 1u);
}

TEST_F(WorldTest, ArchetypeInstancesAreIndependentCopies) {
    Archetype crate;
    crate.name = "Crate";
    crate.AddComponent(rttr::type::get<TestMatrix>())->get_value<TestMatrix>().value = 7.0f;
    crate.AddComponent(rttr::type::get<TestBehavior>());
    crate.AddComponent(rttr::type::get<TestValue>());
    // An entry with an unregistered type and an empty variant. The final count of 2 shows that it
    // and TestValue are both left out.
    crate.components.emplace_back(rttr::type::get_by_name("NoSuchType"), rttr::variant());

    const Entity first = world.CreateEntityFromArchetype(crate);
    const Entity second = world.CreateEntityFromArchetype(crate);

    EXPECT_EQ(world.GetEntityName(first), "Crate");
    // The second instance gets " (1)" appended, the same as for duplicate names from a file.
    EXPECT_EQ(world.GetEntityName(second), "Crate (1)");
    TestMatrix* firstMatrix = world.GetComponent<TestMatrix>(first);
    ASSERT_NE(firstMatrix, nullptr);
    EXPECT_FLOAT_EQ(firstMatrix->value, 7.0f);
    // Changing the first instance's matrix leaves both the second instance and the archetype at 7,
    // so each instance owns its own copy.
    firstMatrix->value = 1.0f;
    EXPECT_FLOAT_EQ(world.GetComponent<TestMatrix>(second)->value, 7.0f);
    EXPECT_FLOAT_EQ(crate.Find(rttr::type::get<TestMatrix>())->get_value<TestMatrix>().value, 7.0f);

    TestBehavior* behavior = world.GetComponent<TestBehavior>(second);
    EXPECT_EQ(behavior->GetOwner(), second);
    EXPECT_EQ(behavior->GetWorld(), &world);
    EXPECT_EQ(TestBehavior::initCalls, 4);  // default-constructed, then the final copy, twice

    const std::string log = TakeLogText();
    EXPECT_NE(log.find("[warning] Archetype Error: Could not create component of type TestValue!"),
              std::string::npos);
    EXPECT_EQ(world.GetComponentManager().GetComponentCount(first), 2u);
}

// The editor holds start-up outside play: an archetype placed then gives its behaviours their owner
// and nothing more; once released, behaviours start as they join.
TEST_F(WorldTest, HeldStartUpLeavesArchetypeBehavioursUnstarted) {
    Archetype crate;
    crate.name = "Crate";
    crate.AddComponent(rttr::type::get<TestBehavior>());

    // While start-up is held, an archetype's behaviour gets its owner and world but no init call.
    world.HoldBehaviorStartUp(true);
    const Entity held = world.CreateEntityFromArchetype(crate);
    EXPECT_EQ(TestBehavior::initCalls, 0);
    const TestBehavior* behavior = world.GetComponent<TestBehavior>(held);
    ASSERT_NE(behavior, nullptr);
    EXPECT_EQ(behavior->GetOwner(), held);
    EXPECT_EQ(behavior->GetWorld(), &world);

    world.HoldBehaviorStartUp(false);
    world.CreateEntityFromArchetype(crate);
    // One unheld instance accounts for two init calls, matching the count in the archetype test
    // above.
    EXPECT_EQ(TestBehavior::initCalls, 2);
}

TEST_F(WorldTest, TypedAccessOnInvalidEntitiesIsLoggedAndRefused) {
    EXPECT_EQ(world.GetComponent<TestMatrix>(InvalidEntity), nullptr);
    EXPECT_EQ(world.AddComponent<TestMatrix>(InvalidEntity), nullptr);
    world.RemoveComponent<TestMatrix>(InvalidEntity);
    world.DestroyEntity(InvalidEntity);
    // Each typed call on InvalidEntity logs exactly one error line (text includes a trailing
    // space) and then returns null or does nothing.
    EXPECT_EQ(TakeLogText(),
              "[error] Can't get component of an invalid Entity! (World::GetComponent<T>) \n"
              "[error] Can't Add component of an invalid Entity! (World::AddComponent<T>) \n"
              "[error] Can't Remove component of an invalid Entity! (World::RemoveComponent<T>) \n"
              "[error] Can't Destroy an Invalid Entity! (World::DestroyEntity) \n");
}

TEST_F(WorldTest, TypedAccessAddsOnceGetsQuietlyAndRemovesAtTheEndOfTheStep) {
    const Entity entity = world.CreateEntity();
    EXPECT_EQ(world.GetComponent<TestMatrix>(entity), nullptr);

    TestCamera* camera = world.AddComponent<TestCamera>(entity);
    ASSERT_NE(camera, nullptr);
    // Adding a component the entity already has returns the existing one.
    EXPECT_EQ(world.AddComponent<TestCamera>(entity), camera);
    EXPECT_EQ(world.GetComponent<TestCamera>(entity), camera);
    // Adding TestCamera also gives the entity a TestMatrix.
    EXPECT_NE(world.GetComponent<TestMatrix>(entity), nullptr);
    EXPECT_EQ(world.GetComponent<TestMatrix>(world.CreateEntity()), nullptr);
    EXPECT_EQ(TakeLogText(), "");

    world.RemoveComponent<TestCamera>(entity);
    // Removal is deferred: the camera is still reachable until the next Update ends its step.
    EXPECT_EQ(world.GetComponent<TestCamera>(entity), camera);
    world.Update();
    EXPECT_EQ(world.GetComponent<TestCamera>(entity), nullptr);
}

TEST_F(WorldTest, TypedAddRefusesNonComponentsByName) {
    const Entity entity = world.CreateEntity();
    try {
        // TestValue is registered but is not a component, so the typed add throws with this exact
        // message and adds nothing.
        world.AddComponent<TestValue>(entity);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "TestValue is not a valid component type (Must be derived from component and "
                     "be registered properly!");
    }
    EXPECT_EQ(world.GetComponentManager().GetComponentCount(entity), 0u);
}

TEST_F(WorldTest, BehaviourReachesItsOwnComponents) {
    const Entity entity = world.CreateEntity();
    TestBehavior* behavior = world.AddComponent<TestBehavior>(entity);
    TestMatrix* matrix = world.AddComponent<TestMatrix>(entity);
    // A behaviour's GetComponent looks only at its owner entity's components.
    EXPECT_EQ(behavior->GetComponent<TestMatrix>(), matrix);
    EXPECT_EQ(behavior->GetComponent<TestCamera>(), nullptr);
}

TEST(CurrentWorldTest, CreateWorldReplacesTheCurrentWorld) {
    // Expects no current world before the first CreateWorld in this process.
    EXPECT_EQ(GetCurrentWorld(), nullptr);
    World* hello = CreateWorld("Hello");
    EXPECT_EQ(GetCurrentWorld(), hello);
    World* editor = CreateWorld("Editor");
    EXPECT_EQ(GetCurrentWorld(), editor);
    EXPECT_EQ(editor->GetName(), "Editor");
}

// At exit the graphics and audio are already shut down, and function-local stores made after the
// world are already destroyed, so no component of the current world may be destroyed then.
TEST(CurrentWorldTest, CurrentWorldIsNotTornDownAtExit) {
    // The block runs in a child process. std::exit runs static destructors, so if the current
    // world destroyed its components, ExitWitness would end with code 3 instead of 0.
    EXPECT_EXIT(
        {
            World* world = CreateWorld("Hello");
            world->AddComponent<ExitWitness>(world->CreateEntity());
            ExitWitness::armed = true;
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

// Registered so that the typed AddComponent in the exit test accepts ExitWitness as a component
// type.
RTTR_REGISTRATION {
    rttr::registration::class_<ExitWitness> witness("ExitWitness");
    AddComponentConstructors(witness);
}
