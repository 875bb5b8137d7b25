/*
 * Exercises saving worlds with SaveWorldFile and loading them with World::LoadWorld, using
 * entity-only worlds inside a temporary folder. Each test either builds a world in code and saves
 * it, or writes JSON text (inline or copied from tests/data/hostile) and loads it. It then
 * inspects the entities, names, components, systems and log text that result. Refused loads are
 * judged by the two error lines the loader logs, which TakeLogText drains so each test or loop
 * pass sees only its own messages. The fixture resets TestBehavior's static counters, so every
 * init count is measured from the start of the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/ParticleLimits.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemComponent.h"
#include "engine/graphics/WorldFile.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"
#include "support/TestComponents.h"
#include "support/TestSystems.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

// Entity-only worlds: no textures or meshes, so no GL context is needed. Works inside a temporary
// asset tree holding the shipped test archetype "Spark".
class WorldFileTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the folder exists before the
    // working-directory object is built from its path, and the world comes last. Previous() is
    // joined with the shipped test data path while the destination stays relative, so the
    // archetype lands in the folder's own assets tree.
    WorldFileTest() : workingDirectory(folder.Path()), world("Hello") {
        fs::create_directories("assets/Archetype");
        fs::copy_file(workingDirectory.Previous() / "tests/data/assets/Archetype/Spark.arch",
                      "assets/Archetype/Spark.arch");
        // The counters are static and would otherwise carry over from earlier tests; every
        // initCalls expectation below counts from here.
        TestBehavior::ResetCounters();
        // Discards log text produced during setup, so later log checks see only what the test
        // itself causes.
        TakeLogText();
    }

    // Two systems of equal order, named and unnamed entities, components added out of file order.
    void BuildSample() {
        // Systems are added out of alphabetical order; the round-trip test captures the manager's
        // resulting order and requires the same order after loading.
        world.GetSystemManager().AddSystem("LateSystem");
        world.GetSystemManager().AddSystem("EarlySystem");
        world.GetSystemManager().AddSystem("OtherLateSystem");

        // The first entity created; after a reload it is expected back as Entity(0) under its
        // name.
        const Entity player = world.CreateEntity();
        world.SetEntityName(player, "Player");
        world.AddComponent<TestBehavior>(player);
        world.AddComponent<Position>(player)->value = glm::vec3(1.5f, -2.0f, 0.25f);
        // Only three components are added here, yet the reloaded entity lists six, so some arrive
        // by other means than these calls; the load test pins the exact list.
        world.AddComponent<TestCamera>(player)->size = 7.0f;
        // Two unnamed entities. After a round trip the second comes back as " (1)", so duplicate
        // names, even empty ones, are given a counter suffix.
        world.CreateEntity();
        world.CreateEntity();
    }

    // Gathers type names in the order CopyComponents yields them; tests compare this order
    // exactly, not as a set.
    std::vector<std::string> ComponentNames(Entity entity) {
        std::vector<std::string> names;
        for (rttr::variant* value : world.GetComponentManager().CopyComponents(entity)) {
            names.push_back(value->get_type().get_name().to_string());
        }
        return names;
    }

    // Gathers the registered system types in the order the manager reports, which the tests treat
    // as the run order.
    std::vector<std::string> SystemNames() {
        std::vector<std::string> names;
        for (rttr::type type : world.GetSystemManager().GetSystemTypes()) {
            names.push_back(type.get_name().to_string());
        }
        return names;
    }

    // These three must stay in this order: the world has to be created only after the working
    // directory has moved into the temporary folder.
    TemporaryFolder folder;
    ScopedWorkingDirectory workingDirectory;
    World world;
};

}  // namespace

// Pins the exact version-3 text of an empty world: the version 3, the name, two zero counts, and
// empty system and entity lists. The second count is the texture count, as the texture cases
// further down show.
TEST_F(WorldFileTest, EmptyWorldFileIsExact) {
    ASSERT_TRUE(SaveWorldFile(world, "empty.world"));
    EXPECT_EQ(ReadText("empty.world"), R"({
    "value0": {
        "value0": 3,
        "World Name": "Hello",
        "value1": 0,
        "value2": 0,
        "Systems": [],
        "Entities": []
    }
})");
}

TEST_F(WorldFileTest, SaveLoadSaveKeepsEverything) {
    BuildSample();
    // Captured before saving, so the loaded order is compared against what the world had, not
    // against what the file holds.
    const std::vector<std::string> runOrder = SystemNames();
    ASSERT_TRUE(SaveWorldFile(world, "sample.world"));
    const std::string saved = ReadText("sample.world");
    EXPECT_TRUE(Contains(saved, R"("Entity Name": "Player")"));

    // Resets again so that initCalls below counts only inits performed by LoadWorld.
    TestBehavior::ResetCounters();
    ASSERT_TRUE(world.LoadWorld("sample.world"));
    // A successful load must not log any error line.
    EXPECT_EQ(TakeLogText().find("[error]"), std::string::npos);
    EXPECT_EQ(SystemNames(), runOrder);

    const Entity player = world.GetEntityByName("Player");
    // Loaded entities are numbered from zero in file order, so the first record becomes Entity(0).
    EXPECT_EQ(player, Entity(0));
    // Grouped by first letter ("L", "P", "T"), keeping the order of addition within a letter.
    EXPECT_EQ(ComponentNames(player),
              (std::vector<std::string>{"LocalToWorldMatrix", "Position", "TestBehavior",
                                        "TestMatrix", "TestTransform", "TestCamera"}));
    EXPECT_EQ(world.GetComponent<Position>(player)->value, glm::vec3(1.5f, -2.0f, 0.25f));
    EXPECT_EQ(world.GetComponent<TestCamera>(player)->size, 7.0f);
    const TestBehavior* behavior = world.GetComponent<TestBehavior>(player);
    EXPECT_EQ(behavior->GetOwner(), player);
    EXPECT_EQ(behavior->GetWorld(), &world);
    // One TestBehavior was loaded and it was initialised exactly once, with its owner and world
    // already set.
    EXPECT_EQ(TestBehavior::initCalls, 1);

    EXPECT_EQ(world.GetEntityName(Entity(1)), "");
    // The first unnamed entity keeps the empty name; the second receives the suffix " (1)" because
    // both had the same empty name.
    EXPECT_EQ(world.GetEntityName(Entity(2)), " (1)");

    // The first load can add the suffix name and extra components, so it is the second and third
    // saves that are compared; from then on a save-load cycle must reproduce the file byte for
    // byte.
    ASSERT_TRUE(SaveWorldFile(world, "again.world"));
    ASSERT_TRUE(world.LoadWorld("again.world"));
    ASSERT_TRUE(SaveWorldFile(world, "third.world"));
    EXPECT_EQ(ReadText("third.world"), ReadText("again.world"));
}

TEST_F(WorldFileTest, ArchetypeRecordsTakeTheArchetypesComponents) {
    // Both records are archetype instances of "Spark". Their own "Data" is not used: the first
    // lists TestMatrix, yet entity 0 ends up without one.
    WriteText("spawn.world", R"({"value0": {"value0": 3, "World Name": "W", "value1": 0,
        "value2": 0, "Systems": [], "Entities": [
        {"Is Archetype?": true, "Entity Name": "Spark", "Data": [{"type": "TestMatrix"}]},
        {"Is Archetype?": true, "Entity Name": "Spark", "Data": []}]}})");
    ASSERT_TRUE(world.LoadWorld("spawn.world"));
    EXPECT_EQ(world.GetEntityName(Entity(0)), "Spark");
    // The second instance with the same name gets " (1)", just as duplicate names do for plain
    // entities.
    EXPECT_EQ(world.GetEntityName(Entity(1)), "Spark (1)");
    // This position comes from Spark.arch, since the record carries no data.
    EXPECT_EQ(world.GetComponent<Position>(Entity(1))->value, glm::vec3(1.5f, -2.0f, 0.0f));
    EXPECT_EQ(world.GetComponent<TestMatrix>(Entity(0)), nullptr);
    // Four inits across the two spawned instances, counted from the fixture's reset.
    EXPECT_EQ(TestBehavior::initCalls, 4);

    const Entity third = world.InstantiateArchetype("Spark");
    // Instantiating after the load continues the suffix count from the names already present,
    // giving " (2)".
    EXPECT_EQ(world.GetEntityName(third), "Spark (2)");
}

// A hand-edited or merged file may list one behaviour twice: the later value replaces the earlier,
// and only the behaviour the entity keeps is initialised.
TEST_F(WorldFileTest, BehaviourListedTwiceInARecordIsInitialisedOnce) {
    // One record lists TestBehavior, then TestMatrix, then TestBehavior again.
    WriteText("twice.world", R"({"value0": {"value0": 3, "World Name": "W", "value1": 0,
        "value2": 0, "Systems": [], "Entities": [{"Is Archetype?": false, "Entity Name": "x",
        "Data": [{"type": "TestBehavior"}, {"type": "TestMatrix"}, {"type": "TestBehavior"}]}]}})");
    ASSERT_TRUE(world.LoadWorld("twice.world"));
    // Only one init happens, for the behaviour that remains after the later entry replaces the
    // earlier one.
    EXPECT_EQ(TestBehavior::initCalls, 1);
    EXPECT_EQ(world.GetComponent<TestBehavior>(Entity(0))->GetOwner(), Entity(0));
}

TEST_F(WorldFileTest, UnregisteredComponentInALaterRecordCreatesNothing) {
    // The first record is valid on its own; only the second names an unregistered type.
    WriteText("later.world", R"({"value0": {"value0": 3, "World Name": "W", "value1": 0,
        "value2": 0, "Systems": [], "Entities": [
        {"Is Archetype?": false, "Entity Name": "x", "Data": [{"type": "TestBehavior"}]},
        {"Is Archetype?": false, "Entity Name": "y", "Data": [{"type": "NoSuchComponent"}]}]}})");
    // The load is all or nothing: the failure in the second record must leave no entity from the
    // first and no behaviour initialised, so records are checked before anything is created or
    // initialised.
    EXPECT_FALSE(world.LoadWorld("later.world"));
    EXPECT_TRUE(world.GetEntityManager().GetEntityList().GetEntities().empty());
    EXPECT_EQ(TestBehavior::initCalls, 0);
}

TEST_F(WorldFileTest, OldFormatReads) {
    // Version 2 has no "Entities" array. Repeated "Entity" keys mark each entity, and the members
    // after a marker, keyed by type name, are that entity's components. The duplicate keys are
    // read in file order.
    WriteText("v2.world", R"({"value0": {"value0": 2, "World Name": "Old", "value1": 0,
        "value2": 0, "Systems": ["EarlySystem"],
        "Entity": "Player",
        "TestMatrix": {"type": "TestMatrix", "Value": {"type": "float", "float": 4.0}},
        "TestBehavior": {"type": "TestBehavior"},
        "Entity": "",
        "Entity": "Crate",
        "Position": {"type": "Position", "value": {"type": "vec3",
            "x": {"type": "float", "float": 3.0}}}}})");
    ASSERT_TRUE(world.LoadWorld("v2.world"));
    EXPECT_EQ(world.GetName(), "Old");
    EXPECT_EQ(SystemNames(), (std::vector<std::string>{"EarlySystem"}));
    EXPECT_EQ(world.GetComponent<TestMatrix>(Entity(0))->value, 4.0f);
    EXPECT_EQ(world.GetComponent<TestBehavior>(Entity(0))->GetOwner(), Entity(0));
    EXPECT_EQ(TestBehavior::initCalls, 1);
    // An empty marker followed directly by another marker gives an unnamed entity with no
    // components.
    EXPECT_EQ(world.GetEntityName(Entity(1)), "");
    EXPECT_EQ(world.GetEntityName(Entity(2)), "Crate");
    // Only x is given for the vec3, and it is read as written.
    EXPECT_EQ(world.GetComponent<Position>(Entity(2))->value.x, 3.0f);

    // Version 1 markers are numbers, not names, so its entities come back unnamed; a component
    // attaches to the most recent marker, here entity 1.
    WriteText("v1.world", R"({"value0": {"value0": 1, "World Name": "Older", "value1": 0,
        "value2": 0, "Systems": [], "Entity": 0, "Entity": 1,
        "TestMatrix": {"type": "TestMatrix"}}})");
    ASSERT_TRUE(world.LoadWorld("v1.world"));
    EXPECT_EQ(world.GetEntityName(Entity(0)), "");
    EXPECT_NE(world.GetComponent<TestMatrix>(Entity(1)), nullptr);
}

TEST_F(WorldFileTest, BadFilesAreReportedFailures) {
    // A valid version-3 prefix, so each case below alters just one part after it.
    const std::string header = R"({"value0": {"value0": 3, "World Name": "Bad", "value1": 0,
        "value2": 0, )";
    // Cases cover empty text, unfinished JSON, a version or name of the wrong kind, system and
    // entity lists of the wrong kind, a record without "Is Archetype?", an unknown type, a
    // non-number float, a texture count of 4 with no textures, and an unknown type in the old
    // format.
    const std::string cases[] = {
        "",
        "[",
        R"({"value0": {"value0": "three"}})",
        R"({"value0": {"value0": 3, "World Name": 5}})",
        header + R"("Systems": "EarlySystem", "Entities": []}})",
        header + R"("Systems": [], "Entities": {}}})",
        header + R"("Systems": [], "Entities": [{"Entity Name": "", "Data": []}]}})",
        header + R"("Systems": [], "Entities": [{"Is Archetype?": false, "Entity Name": "x",
            "Data": [{"type": "NoSuchComponent"}]}]}})",
        header + R"("Systems": [], "Entities": [{"Is Archetype?": false, "Entity Name": "x",
            "Data": [{"type": "TestMatrix", "Value": {"type": "float", "float": "big"}}]}]}})",
        R"({"value0": {"value0": 3, "World Name": "Bad", "value1": 4, "value2": 0,
            "Systems": [], "Entities": []}})",
        R"({"value0": {"value0": 2, "World Name": "Bad", "value1": 0, "value2": 0,
            "Systems": [], "Entity": "a", "NoSuchComponent": {}}})",
    };
    for (const std::string& content : cases) {
        WriteText("bad.world", content);
        EXPECT_FALSE(world.LoadWorld("bad.world")) << content;
        const std::string log = TakeLogText();
        // Every refusal logs the same two-line shape; the second line always starts with the file
        // name.
        EXPECT_TRUE(Contains(log, "[error] Cereal Error: Failed to read file!!!")) << content;
        EXPECT_TRUE(Contains(log, "[error] Error Message: bad.world: ")) << content;
    }
}

// Every prefix of a valid file and every one-byte change to it must be read without crashing,
// whether or not the load succeeds.
TEST_F(WorldFileTest, CorruptedCopiesNeverCrashTheReader) {
    BuildSample();
    ASSERT_TRUE(SaveWorldFile(world, "valid.world"));
    const std::string valid = ReadText("valid.world");

    // A load that succeeds on damaged text must still leave a complete world that can be saved
    // again.
    const auto check = [&](const std::string& content) {
        WriteText("corrupt.world", content);
        if (world.LoadWorld("corrupt.world")) {
            // Whatever loaded is a whole world that saves again.
            EXPECT_TRUE(SaveWorldFile(world, "resaved.world"));
        }
    };
    for (std::size_t length = 0; length < valid.size(); ++length) check(valid.substr(0, length));
    for (std::size_t position = 0; position < valid.size(); ++position) {
        std::string flipped = valid;
        // XOR with a nonzero constant always changes the byte, so each pass differs from the valid
        // file at exactly one position.
        flipped[position] = static_cast<char>(flipped[position] ^ 0x5A);
        check(flipped);
    }
    // Drains the many error lines these loads produced.
    TakeLogText();
}

namespace {

// A fixture of tests/data/hostile, copied into the test's folder.
std::string Hostile(const ScopedWorkingDirectory& workingDirectory, const std::string& name) {
    // copy_file with default options fails if the destination already exists, so each fixture name
    // can be copied only once per test. The name is returned so the call can sit directly inside
    // LoadWorld.
    fs::copy_file(workingDirectory.Previous() / "tests/data/hostile" / name, name);
    return name;
}

}  // namespace

// Members placed before the first "Entity" marker are passed over rather than refused, and exactly
// one entity is created.
TEST_F(WorldFileTest, OldFormatPassesOverMembersBeforeTheFirstEntity) {
    ASSERT_TRUE(world.LoadWorld(Hostile(workingDirectory, "old_format_scalar.world")))
        << TakeLogText();
    EXPECT_EQ(world.GetEntityName(Entity(0)), "Crate");
    EXPECT_EQ(world.GetComponent<TestMatrix>(Entity(0))->value, 2.0f);
    EXPECT_EQ(world.GetEntityManager().GetEntityList().GetEntities().size(), 1u);
}

TEST_F(WorldFileTest, DeeplyNestedWorldIsRefusedWithOneMessage) {
    EXPECT_FALSE(world.LoadWorld(Hostile(workingDirectory, "deep.world")));
    // The whole log is compared, so a nesting refusal must produce exactly one error pair, naming
    // the byte offset and the 64-level limit.
    EXPECT_EQ(TakeLogText(),
              "[error] Cereal Error: Failed to read file!!! \n[error] Error Message: deep.world: "
              "invalid JSON at offset 389: values nested deeper than 64 levels \n");
}

// Numbers read exactly as written, whatever RapidJSON's own number code would make of them.
TEST_F(WorldFileTest, NumbersReadAsTheFileWritesThem) {
    ASSERT_TRUE(world.LoadWorld(Hostile(workingDirectory, "numbers.world"))) << TakeLogText();
    const float zero = world.GetComponent<TestMatrix>(world.GetEntityByName("Zero"))->value;
    EXPECT_EQ(zero, 0.0f);
    // Equality alone would accept -0.0f; signbit confirms the zero was read as positive.
    EXPECT_FALSE(std::signbit(zero));
    // The expected value is the double literal rounded to float, which is what a correctly rounded
    // read of the file's digits produces.
    EXPECT_EQ(world.GetComponent<TestMatrix>(world.GetEntityByName("Long"))->value,
              static_cast<float>(18446.7440737095516156));
}

// A float property, and the ints cereal reads itself (a texture's filter and wrapping), which
// RapidJSON's own check once refused with its internal text.
TEST_F(WorldFileTest, ValuesOutsideTheirFieldAreRefused) {
    // Builds a world with one TestMatrix whose float "Value" is the given number text.
    const auto floatProperty = [](const std::string& number) {
        return R"({"value0": {"value0": 3, "World Name": "W", "value1": 0, "value2": 0,
            "Systems": [], "Entities": [{"Is Archetype?": false, "Entity Name": "x", "Data": [
            {"type": "TestMatrix", "Value": {"type": "float", "float": )" +
               number + "}}]}]}}";
    };
    // Builds a world with one texture whose "filter" is the given number text.
    const auto textureFilter = [](const std::string& number) {
        return R"({"value0": {"value0": 3, "World Name": "F", "value1": 1,
            "Stone": "assets/Images/Stone.png", "filter": )" +
               number + R"(, "wrapping": 10497, "value2": 0, "Systems": [], "Entities": []}})";
    };
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {floatProperty("1e39"), "does not fit a float"},
        {floatProperty("9.9e308"), "the number 9.9e308 is out of range"},
        {textureFilter("3000000000"), "the number 3e+09 does not fit an int"},
        {textureFilter("9729.5"), "the number 9729.5 does not fit an int"},
    };
    for (const auto& test : cases) {
        WriteText("range.world", test.text);
        EXPECT_FALSE(world.LoadWorld("range.world")) << test.message;
        EXPECT_TRUE(Contains(TakeLogText(), test.message)) << test.message;
    }
}

// The floats cereal reads itself (a mesh's vertex members, the version) are checked like float
// properties: a value beyond a float's range used to become infinity on some targets.
TEST_F(WorldFileTest, FloatsOutsideReflectedPropertiesAreRangeChecked) {
    EXPECT_FALSE(world.LoadWorld(Hostile(workingDirectory, "vertex_beyond_float.world")));
    // The message locates the failure by the mesh's position and name before giving the range
    // message.
    EXPECT_EQ(TakeLogText(),
              "[error] Cereal Error: Failed to read file!!! \n[error] Error Message: "
              "vertex_beyond_float.world: Mesh 1 of 1 \"huge_square\": the number 1e+39 does "
              "not fit a float \n");

    // The version number is range-checked as a float too, so -1e39 is refused with the same
    // wording.
    WriteText("version.world", R"({"value0": {"value0": -1e39, "World Name": "V", "value1": 0,
        "value2": 0, "Systems": [], "Entities": []}})");
    EXPECT_FALSE(world.LoadWorld("version.world"));
    EXPECT_TRUE(Contains(TakeLogText(), "the number -1e+39 does not fit a float"));
}

// A refused world says where reading stopped: the texture and member, the mesh, the list, or the
// entity, component and field. Texture groups are read by position, so a tool that keeps one of
// each repeated key ("filter", "wrapping") leaves another member where one is expected: the line
// names the member the file has there.
TEST_F(WorldFileTest, ARefusedWorldSaysWhereReadingStopped) {
    // Builds a version-3 world from raw systems and entities text, so each case can break exactly
    // one list.
    const auto worldText = [](const std::string& systems, const std::string& entities) {
        return R"({"value0": {"value0": 3, "World Name": "W", "value1": 0, "value2": 0,
            "Systems": )" +
               systems + R"(, "Entities": )" + entities + "}}";
    };
    // Wraps component text in a record for an entity named "Crate", whose name the messages are
    // expected to quote.
    const auto entity = [](const std::string& data) {
        return R"({"Is Archetype?": false, "Entity Name": "Crate", "Data": [)" + data + "]}";
    };
    const std::string expectedNumber =
        "expected a number here, the file holds another kind of value";
    // In the first case the count says two textures, but members follow only "Floor". Reading
    // "Wall" by position takes "value2" as its filter and then meets "Systems" where "wrapping"
    // belongs. That is why the message names "Systems".
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {R"({"value0": {"value0": 3, "World Name": "W", "value1": 2, "Floor": "a.png",
            "filter": 9728, "wrapping": 10497, "Wall": "b.png", "value2": 0, "Systems": [],
            "Entities": []}})",
         "Texture 2 of 2 \"Wall\", \"wrapping\" (read by position: the file has \"Systems\" "
         "there): " +
             expectedNumber},
        {R"({"value0": {"value0": 3, "World Name": "W", "value1": 1, "Floor": "a.png",
            "filter": "linear", "wrapping": 10497, "value2": 0, "Systems": [], "Entities": []}})",
         "Texture 1 of 1 \"Floor\", \"filter\": " + expectedNumber},
        {R"({"value0": {"value0": 3, "World Name": 7}})", "The world name: expected a string here"},
        {worldText("[3]", "[]"), "The systems list: expected a string here"},
        {worldText("[]", "0"), "The entities list: expected an array here"},
        {worldText("{}", "[]"), "The systems list: expected an array here"},
        {worldText("[]", "[" + entity("") + R"(, {"Is Archetype?": false, "Data": []}])"),
         "Entity 2 of \"Entities\": JSON Parsing failed - provided NVP (Entity Name) not found"},
        {worldText(
             "[]",
             "[" + entity(R"({"type": "TestMatrix", "Value": {"type": "float", "float": "1"}})") +
                 "]"),
         "Entity \"Crate\", component \"TestMatrix\", field \"Value\": " + expectedNumber},
        {worldText("[]", "[" + entity(R"({"type": "TestMatrix", "Value": 1.0})") + "]"),
         "Entity \"Crate\", component \"TestMatrix\", field \"Value\": expected an object here"},
        {worldText("[]", "[" + entity(R"({"type": 5})") + "]"),
         "Entity \"Crate\", a component whose \"type\" cannot be read: expected a string here"},
        {worldText("[]", "[" + entity("5") + "]"),
         "Entity \"Crate\", a component whose \"type\" cannot be read: expected an object here"},
    };
    // Each case must log the standard two-line error, with the located message directly after the
    // file name.
    for (const auto& test : cases) {
        WriteText("refused.world", test.text);
        EXPECT_FALSE(world.LoadWorld("refused.world")) << test.text;
        const std::string log = TakeLogText();
        EXPECT_TRUE(Contains(log,
                             "[error] Cereal Error: Failed to read file!!! \n"
                             "[error] Error Message: refused.world: " +
                                 test.says))
            << log;
    }
}

// An "emission Count" of three billion once made the emitter reserve room for that many particles.
TEST_F(WorldFileTest, EmissionCountFromAFileIsBounded) {
    // The fixture sets the emitter's emission count to three billion, and the load is expected to
    // succeed.
    ASSERT_TRUE(world.LoadWorld(Hostile(workingDirectory, "particle_emission.world")))
        << TakeLogText();
    const Entity emitter = world.GetEntityByName("Emitter");
    auto* particles = world.GetComponent<ParticleSystemComponent>(emitter);
    ASSERT_NE(particles, nullptr);
    // The count is kept exactly as read; the limit applies only when particles are emitted.
    EXPECT_EQ(particles->emissionCount, 3e9f);
    // Three updates of 0.1 each. The size check shows that each update added exactly kMaxBurst
    // particles, however large the emission count is.
    for (int frame = 0; frame < 3; ++frame) {
        ParticleSystem::UpdateEmitter(*particles, *world.GetComponent<Position>(emitter), 0.1);
    }
    EXPECT_EQ(particles->particles.size(), 3u * ParticleLimits::kMaxBurst);
}
