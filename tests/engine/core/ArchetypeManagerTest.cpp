/*
 * Tests the archetype manager against real files in a temporary asset tree. The tests cover a
 * byte-exact round trip of the shipped Spark archetype, tolerance of hand-written mistakes, errors
 * for missing or unparsable files, rereading on each Get, archiving a single file, refusing names
 * that leave the folder, and SaveAll. Each test gets a fresh fixture that moves into a temporary
 * folder, copies Spark.arch there and drains the log. Log checks therefore see only what the test
 * itself caused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/ArchetypeManager.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"
#include "support/TestComponents.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

// An archetype file with the given component objects after the name and count.
std::string ArchetypeFile(const std::string& name, int count,
                          const std::vector<std::string>& components) {
    // The count is written as given, apart from components.size(), so cases can make the two
    // disagree. Component keys restart at value0 inside the inner object: ArchetypeFile("A", 2,
    // {X, Y}) gives {"value0": {"Archetype Name": "A", "Component Count": 2, "value0": X,
    // "value1": Y}}.
    std::string text = R"({"value0": {"Archetype Name": ")" + name + R"(", "Component Count": )" +
                       std::to_string(count);
    for (std::size_t index = 0; index < components.size(); ++index) {
        text += R"(, "value)" + std::to_string(index) + R"(": )" + components[index];
    }
    return text + "}}";
}

// Two TestMatrix components that differ only in their float, so a test can tell which one the
// reader kept.
const std::string MatrixOf2 = R"({"type": "TestMatrix", "Value": {"type": "float", "float": 2.0}})";
const std::string MatrixOf9 = R"({"type": "TestMatrix", "Value": {"type": "float", "float": 9.0}})";

// Works inside a temporary asset tree holding the shipped test archetype "Spark".
class ArchetypeManagerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so SparkPath and folder already exist when
    // workingDirectory takes folder.Path(). Destruction runs in reverse: manager, then working
    // directory, then folder.
    ArchetypeManagerTest() : workingDirectory(folder.Path()) {
        fs::create_directories("assets/Archetype");
        fs::copy_file(workingDirectory.Previous() / "tests/data/assets/Archetype/Spark.arch",
                      SparkPath);
        // Discards whatever was logged before the test body, so each test's log checks start
        // empty.
        TakeLogText();
    }

    // Returns the first TestMatrix value found, or -1, which no case expects, when there is none.
    static float MatrixValue(const Archetype& archetype) {
        for (const auto& [type, value] : archetype.components) {
            if (value.is_type<TestMatrix>()) return value.get_value<TestMatrix>().value;
        }
        return -1.0f;
    }

    // A relative path, so it resolves inside the temporary folder once the working directory has
    // changed.
    const std::string SparkPath = "assets/Archetype/Spark.arch";
    TemporaryFolder folder;
    ScopedWorkingDirectory workingDirectory;
    ArchetypeManager manager;
};

}  // namespace

// Writing the parsed archetype back must reproduce the shipped bytes exactly, so any change in key
// order, spacing or number format fails here.
TEST_F(ArchetypeManagerTest, ShippedArchetypeReadsAndWritesBackIdentically) {
    const Archetype spark = manager.Get("Spark");
    EXPECT_EQ(spark.name, "Spark");
    ASSERT_EQ(spark.components.size(), 2u);
    const auto& position = spark.components[0].second;
    ASSERT_TRUE(position.is_type<Position>());
    EXPECT_EQ(position.get_value<Position>().value, glm::vec3(1.5f, -2.0f, 0.0f));
    EXPECT_TRUE(spark.components[1].second.is_type<TestBehavior>());

    const std::string shipped = ReadText(SparkPath);
    ASSERT_TRUE(SaveToFile(SparkPath, spark));
    EXPECT_EQ(ReadText(SparkPath), shipped);
}

TEST_F(ArchetypeManagerTest, ReaderToleratesWhatHandWrittenFilesGetWrong) {
    // Each case gives the file text, the components expected after reading, the TestMatrix value
    // expected and a substring the log must contain.
    struct Case {
        const char* name;
        std::string content;
        std::size_t components;
        float matrix;
        const char* warning;
    };
    // The reader keeps only known types, lets a later value of the same type replace an earlier
    // one, and reads the members actually present whatever the count says. A billion-count with
    // one member still yields that one component; none of these cases may log an error.
    const Case cases[] = {
        {"unknown type is dropped", ArchetypeFile("A", 2, {R"({"type": "Gone"})", MatrixOf2}), 1,
         2.0f, R"(dropped a component of type "Gone")"},
        {"later value of a type wins", ArchetypeFile("A", 2, {MatrixOf2, MatrixOf9}), 1, 9.0f, ""},
        {"count larger than the members", ArchetypeFile("A", 1000000000, {MatrixOf2}), 1, 2.0f,
         R"("Component Count" is 1000000000 but 1 components follow)"},
        {"count smaller than the members", ArchetypeFile("A", 0, {MatrixOf2}), 1, 2.0f,
         R"("Component Count" is 0 but 1 components follow)"},
    };
    for (const Case& entry : cases) {
        WriteText("assets/Archetype/Hand.arch", entry.content);
        // Clears the cache so the result cached from the previous case cannot be returned for this
        // one.
        manager.Clear();
        const Archetype archetype = manager.Get("Hand");
        EXPECT_EQ(archetype.components.size(), entry.components) << entry.name;
        EXPECT_EQ(MatrixValue(archetype), entry.matrix) << entry.name;
        const std::string log = TakeLogText();
        EXPECT_TRUE(Contains(log, entry.warning)) << entry.name << "\n" << log;
        EXPECT_FALSE(Contains(log, "[error]")) << entry.name << "\n" << log;
    }
}

// Get looks archetypes up by file name, while the returned name comes from "Archetype Name" inside
// the file.
TEST_F(ArchetypeManagerTest, StoredNameDiffersFromTheFileName) {
    WriteText("assets/Archetype/FileName.arch", ArchetypeFile("Stored", 1, {MatrixOf2}));
    EXPECT_EQ(manager.Get("FileName").name, "Stored");
}

TEST_F(ArchetypeManagerTest, MissingOrBrokenFilesGiveEmptyArchetypes) {
    EXPECT_TRUE(manager.Get("Nowhere").components.empty());
    EXPECT_TRUE(Contains(TakeLogText(),
                         "[error] Could not find file of Nowhere in call Get of source file "
                         "ArchetypeManager.cpp"));

    // Empty text, malformed JSON, a non-string name, a negative count, and a component whose Value
    // is a bare number instead of a typed object. Each must give empty components and the
    // read-failure error.
    const char* const broken[] = {"", "{not json", R"({"value0": {"Archetype Name": 4}})",
                                  R"({"value0": {"Archetype Name": "B", "Component Count": -1}})",
                                  R"({"value0": {"Archetype Name": "B", "Component Count": 1, )"
                                  R"("value0": {"type": "TestMatrix", "Value": 3}}})"};
    for (const char* content : broken) {
        WriteText("assets/Archetype/Broken.arch", content);
        manager.Clear();
        EXPECT_TRUE(manager.Get("Broken").components.empty()) << content;
        EXPECT_TRUE(Contains(TakeLogText(), "[error] Cereal Error: Failed to read file!!!"))
            << content;
    }
}

// In this build Get rereads the file every time, unlike the game-form test where a cached copy
// outlives its file.
TEST_F(ArchetypeManagerTest, EditorReadsTheFileAgainOnEveryGet) {
    WriteText("assets/Archetype/Box.arch", ArchetypeFile("Box", 1, {MatrixOf2}));
    EXPECT_EQ(MatrixValue(manager.Get("Box")), 2.0f);

    // Changed on disk while cached: the editor sees the change.
    WriteText("assets/Archetype/Box.arch", ArchetypeFile("Box", 1, {MatrixOf9}));
    EXPECT_EQ(MatrixValue(manager.Get("Box")), 9.0f);

    fs::remove("assets/Archetype/Box.arch");
    // Although Box was cached, a missing file now gives an empty archetype and a not-found log.
    EXPECT_TRUE(manager.Get("Box").components.empty());
    EXPECT_TRUE(Contains(TakeLogText(), "Could not find file of Box"));
}

// Archiving writes only its own file: writing every cached archetype as well would put the cached
// copies back over files changed (or removed) on disk since they were read, by a script or by hand.
TEST_F(ArchetypeManagerTest, ArchivingWritesOnlyTheArchivedFile) {
    // Spark is cached and then deleted; the Crate archive must not write it back (checked at the
    // EXPECT_FALSE below).
    manager.Get("Spark");
    fs::remove(SparkPath);

    TestMatrix matrix;
    matrix.value = 4.0f;
    rttr::variant position = Position(glm::vec3(3.0f, 0.0f, 0.0f));
    rttr::variant matrixValue = matrix;
    // Archive takes pointers to variants, but changing the variant afterwards leaves the stored
    // Crate at 4. The archived data does not follow later edits.
    manager.Archive("Crate", {&position, &matrixValue});

    EXPECT_FALSE(fs::exists(SparkPath));
    const Archetype crate = manager.Get("Crate");
    EXPECT_EQ(crate.name, "Crate");
    EXPECT_EQ(MatrixValue(crate), 4.0f);
    matrixValue.get_value<TestMatrix>().value = 5.0f;
    EXPECT_EQ(MatrixValue(manager.Get("Crate")), 4.0f);

    TakeLogText();
    // Archiving again under the same name replaces the whole archetype, so Crate ends with just
    // this one component.
    manager.Archive("Crate", {&matrixValue});
    EXPECT_EQ(MatrixValue(manager.Get("Crate")), 5.0f);
    EXPECT_EQ(manager.Get("Crate").components.size(), 1u);
}

TEST_F(ArchetypeManagerTest, NamesThatReachOtherFoldersAreRefused) {
    rttr::variant matrix = TestMatrix();
    // Parent references, forward slashes and backslashes are each refused by Archive, and Load of
    // the same name fails.
    for (const char* name : {"../Escape", "a/b", "a\\b", ".."}) {
        manager.Archive(name, {&matrix});
        EXPECT_TRUE(Contains(TakeLogText(), "cannot name a file")) << name;
        EXPECT_FALSE(manager.Load(name)) << name;
    }
    EXPECT_FALSE(fs::exists("assets/Escape.arch"));
    // The archetype folder must still hold only Spark.arch, so nothing was written for any refused
    // name.
    EXPECT_EQ(std::distance(fs::directory_iterator("assets/Archetype"), fs::directory_iterator()),
              1);
}

TEST_F(ArchetypeManagerTest, SaveAllWritesEveryCachedArchetypeAndMakesTheFolder) {
    // One archetype cached by reading and one by archiving; SaveAll must recreate the removed
    // folder and write both.
    manager.Get("Spark");
    rttr::variant matrix = TestMatrix();
    manager.Archive("Crate", {&matrix});
    fs::remove_all("assets/Archetype");

    manager.SaveAll();
    EXPECT_TRUE(fs::exists(SparkPath));
    EXPECT_TRUE(fs::exists("assets/Archetype/Crate.arch"));
}
