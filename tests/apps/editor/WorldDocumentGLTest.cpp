// The editor's own start-up, frame loop, open and save over the shipped worlds, and its exit, in a
// copy of the repository root: a world opened and saved without an edit comes back as the file it
// was, byte for byte, and a start after the exit is a fresh editor.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/editor/EditorApp.h"
#include "apps/editor/EditorGraphicsTestFixture.h"
#include "apps/editor/GuiDriver.h"
#include "apps/editor/PendingAction.h"
#include "apps/editor/PlayMode.h"
#include "apps/editor/Selection.h"
#include "apps/editor/WindowRegistry.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/WorldLoads.h"
#include "game/gameplay/Follower.h"
#include "game/gameplay/Health.h"
#include "game/gameplay/PlayerController.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

// Frames the editor draws between the open and the save: its systems pose, sort and draw the world
// in the game and scene views meanwhile.
constexpr int framesBeforeSave = 5;

// The repository's shaders and assets, the worlds copied so that saving never touches the shipped
// files; the repository root is the working directory when this is made.
fs::path MakeRoot(const fs::path& root) {
    const fs::path repository = fs::current_path();
    fs::create_symlink(repository / "Shaders", root / "Shaders");
    fs::create_directories(root / "assets");
    for (const auto& entry : fs::directory_iterator(repository / "assets")) {
        const fs::path target = root / "assets" / entry.path().filename();
        if (entry.path().filename() == "Worlds") {
            fs::copy(entry.path(), target, fs::copy_options::recursive);
        } else {
            fs::create_symlink(entry.path(), target);
        }
    }
    return root;
}

std::vector<std::string> WorldFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator("assets/Worlds")) {
        if (entry.path().extension() == ".world") files.push_back(entry.path().generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The first line where the texts part, with its number, for the failure message.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    const auto lineOf = [at](const std::string& text) {
        const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t begin = start == std::string::npos ? 0 : start + 1;
        return text.substr(begin, text.find('\n', at) - begin);
    };
    const long line = std::count(expected.begin(), expected.begin() + static_cast<long>(at), '\n');
    return "line " + std::to_string(line + 1) + ": was \"" + lineOf(expected) + "\", saved \"" +
           lineOf(actual) + "\"";
}

class WorldDocumentGLTest : private GraphicsStarted, public ::testing::Test {
protected:
    WorldDocumentGLTest() : inRoot(MakeRoot(folder.Path())) {}

    // The editor starts in the window the graphics stand in and ends as its exit ends it, in
    // the copied root.
    void SetUp() override { ASSERT_TRUE(Editor::InitInWindow()); }
    void TearDown() override { Editor::ExitInWindow(); }

    TemporaryFolder folder;
    ScopedWorkingDirectory inRoot;
};

// Behaviours start only in play mode, skeletons posed in the views keep the meshes and textures
// the file set, systems keep their listed order, and a world keeps no mesh of a world opened
// before it. The worlds are opened one after the other in one editor, as a designer does.
TEST_F(WorldDocumentGLTest, EveryShippedWorldOpenedAndSavedWithoutAnEditIsUnchanged) {
    const std::vector<std::string> worlds = WorldFiles();
    ASSERT_FALSE(worlds.empty());
    for (const std::string& path : worlds) {
        const std::string shipped = ReadText(path);
        Editor::RequestLoadWorld(path);
        ASSERT_EQ(Editor::currentWorldPath, path);
        for (int frame = 0; frame < framesBeforeSave; ++frame) Editor::RunFrame();
        EXPECT_FALSE(Editor::dirty) << path << ": nothing was edited";
        ASSERT_TRUE(Editor::Save()) << path;
        const std::string saved = ReadText(path);
        // Compared whole, reported by the first line that differs.
        EXPECT_TRUE(saved == shipped) << path << ", " << FirstDifference(shipped, saved);
    }
}

// A player and a shadow that follows it 3 units below, as the knights' shadows do.
const char* const followerWorld = R"({
    "value0": {
        "value0": 3,
        "World Name": "Shadowed",
        "value1": 0,
        "value2": 0,
        "Systems": ["RenderSystem", "BehaviorSystem"],
        "Entities": [
            {
                "Is Archetype?": false,
                "Entity Name": "Player",
                "Data": [{"type": "Position", "value": {"type": "vec3",
                    "x": {"type": "float", "float": 2.0}, "y": {"type": "float", "float": 1.0},
                    "z": {"type": "float", "float": 0.0}}}]
            },
            {
                "Is Archetype?": false,
                "Entity Name": "Shadow",
                "Data": [{"type": "Position"}, {"type": "Follower",
                    "Target": {"type": "std::string", "std::string": "Player"},
                    "Offset": {"type": "vec2", "x": {"type": "float", "float": 0.0},
                        "y": {"type": "float", "float": -3.0}}}]
            }
        ]
    }
}
)";

// The properties window shows the entity with the component's header open.
void ShowComponent(Entity entity, const std::string& typeName) {
    Editor::SelectEntity(entity);
    for (int frame = 0; frame < 2; ++frame) Editor::RunFrame();
    ImGuiWindow* properties = ImGui::FindWindowByName("Properties");
    ASSERT_NE(properties, nullptr);
    const ImGuiID header = GuiDriver::Id(
        "Properties",
        {static_cast<int>(GetWorldLoadCount()), static_cast<int>(entity.GetID())}, typeName);
    properties->StateStorage.SetInt(header, 1);
    for (int frame = 0; frame < framesBeforeSave; ++frame) Editor::RunFrame();
}

// Behaviours never start in edit mode, so the health bar's and the follower's editors find the
// target by its name themselves; looking at them edits nothing and the save is unchanged.
TEST_F(WorldDocumentGLTest, HealthBarAndFollowerEditorsFindTheirTargetInEditMode) {
    WriteText("assets/Worlds/Shadowed.world", followerWorld);
    struct Case {
        std::string path;
        std::string entity;
        std::string typeName;
    };
    for (const Case& shown :
         {Case{"assets/Worlds/MurkvaleLevelOne.world", "Player Health Bar", "Health"},
          Case{"assets/Worlds/Shadowed.world", "Shadow", "Follower"}}) {
        SCOPED_TRACE(shown.path);
        Editor::RequestLoadWorld(shown.path);
        for (int frame = 0; frame < framesBeforeSave; ++frame) Editor::RunFrame();
        ASSERT_TRUE(Editor::Save());
        const std::string opened = ReadText(shown.path);
        World& world = Editor::GetWorld();
        const Entity entity = world.GetEntityByName(shown.entity);
        const Entity player = world.GetEntityByName("Player");
        // The bar holds the player's starting health: a player hurt since shows the difference.
        auto* controller = world.GetComponent<PlayerController>(player);
        const int startingHealth = controller != nullptr ? controller->health : 0;
        if (controller != nullptr) controller->health = startingHealth - 40;
        ASSERT_NO_FATAL_FAILURE(ShowComponent(entity, shown.typeName));
        if (controller != nullptr) controller->health = startingHealth;

        if (const auto* bar = world.GetComponent<Health>(entity)) {
            EXPECT_TRUE(bar->IsActive());
            EXPECT_EQ(bar->GetTargetEntity(), player);
            EXPECT_EQ(bar->health, startingHealth)
                << "the player's health is shown beside it, not stored";
        }
        if (const auto* shadow = world.GetComponent<Follower>(entity)) {
            EXPECT_TRUE(shadow->IsActive());
            EXPECT_EQ(shadow->GetTargetEntity(), player);
        }
        EXPECT_FALSE(Editor::dirty);
        ASSERT_TRUE(Editor::Save());
        EXPECT_EQ(ReadText(shown.path), opened);
    }
}

// The class names of the editor's open windows, sorted.
std::vector<std::string> OpenWindowNames() {
    std::vector<std::string> names;
    for (const auto& [name, window] : Editor::GetWindows()) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// A designer's session left everything open - a level loaded and edited, an entity selected, the
// unsaved-changes question up over another load, the world playing, a window opened - and the
// editor exits: started again in the same process it shows what a fresh program shows, on the
// empty world with its systems.
TEST_F(WorldDocumentGLTest, AStartAfterTheExitIsAFreshEditor) {
    const std::vector<std::string> freshWindows = OpenWindowNames();
    const std::vector<rttr::type> freshSystems =
        Editor::GetWorld().GetSystemManager().GetSystemTypesInAddedOrder();
    ASSERT_TRUE(Editor::LoadWorld("assets/Worlds/MurkvaleLevelOne.world"));
    World& world = Editor::GetWorld();
    Editor::SelectEntity(world.GetEntityByName("Player"));
    Editor::MarkDirty();
    Editor::RequestLoadWorld("assets/Worlds/MurkvaleLevelOne.world");
    ASSERT_TRUE(Editor::HasPendingAction());
    Editor::OpenWindow("WorldSettingsWindow");
    ASSERT_TRUE(Editor::Play());
    for (int frame = 0; frame < framesBeforeSave; ++frame) Editor::RunFrame();

    Editor::ExitInWindow();
    TakeLogText();
    ASSERT_TRUE(Editor::InitInWindow());

    EXPECT_EQ(TakeLogText().find("already"), std::string::npos)
        << "nothing is opened or added twice";
    EXPECT_EQ(OpenWindowNames(), freshWindows);
    EXPECT_TRUE(world.GetEntityManager().GetEntityList().GetEntities().empty());
    EXPECT_EQ(world.GetName(), "Editor");
    EXPECT_EQ(world.GetSystemManager().GetSystemTypesInAddedOrder(), freshSystems);
    EXPECT_TRUE(world.IsBehaviorStartUpHeld());
    EXPECT_FALSE(Editor::playMode);
    EXPECT_TRUE(Editor::GetSelection().empty());
    EXPECT_FALSE(Editor::SelectionChanged());
    EXPECT_EQ(Editor::currentWorldPath, "");
    EXPECT_FALSE(Editor::dirty);
    EXPECT_TRUE(Editor::introPopupOpen);
    EXPECT_FALSE(Editor::unsavedChangesPopupOpen);
    EXPECT_FALSE(Editor::HasPendingAction());
    for (int frame = 0; frame < framesBeforeSave; ++frame) Editor::RunFrame();
    EXPECT_FALSE(Editor::dirty);
}

}  // namespace
