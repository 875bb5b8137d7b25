#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <string>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/MaterialProperty.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/Renderer.h"
#include "game/gameplay/DoorBehavior.h"
#include "game/gameplay/EnemyCollision.h"
#include "game/gameplay/Hazard.h"
#include "game/gameplay/LevelWorlds.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/TransitionPostProcessing.h"
#include "platform/audio/EventDescription.h"
#include "platform/audio/System.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/TemporaryFolder.h"
#include "support/TextFiles.h"

namespace {

constexpr float Tenth = 0.1f;

// A level with its kill counter, the main camera "Camera" with a scene transition pass, the
// "Player" at the origin and doors touched by hand. World changes are recorded and refused before
// anything is read, unless realLoads asks for the world files (the one named by loadInstead in
// place of the one asked for).
class DoorBehaviorGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        ASSERT_TRUE(Audio::Init(AudioStudio::OutputMode::Null));
        SetTimeScale(1.0f);
        DoorBehavior::ClearHighestLevelReached();
        savedLoader = GetWorldHooks().load;
        GetWorldHooks().load = [this](World& target, const std::string& path, std::string& reason) {
            loadedWorlds.push_back(path);
            return realLoads &&
                   savedLoader(target, loadInstead.empty() ? path : loadInstead, reason);
        };
        world.GetSystemManager().AddSystem("BehaviorSystem");
        world.GetSystemManager().AddSystem("EnemyCollision");
        camera = world.CreateEntity();
        world.SetEntityName(camera, "Camera");
        Camera* view = world.AddComponent<Camera>(camera);
        auto* effects = world.AddComponent<PostProcessingComponent>(camera);
        darkness = static_cast<TransitionPostProcessing*>(
            effects->AddPass(rttr::type::get<TransitionPostProcessing>()));
        GetMainCamera().Choose(view);
        ResolveCamera();
        AddPlayer();
    }

    void AddPlayer() {
        player = world.CreateEntity();
        world.SetEntityName(player, "Player");
        world.AddComponent<Position>(player);
        controller = world.AddComponent<PlayerController>(player);
    }

    void TearDown() override {
        world.GetSystemManager().ExitAll();
        GetMainCamera().Choose(nullptr);
        GetWorldHooks().load = savedLoader;
        Audio::Shutdown();
    }

    DoorBehavior* AddDoor(bool interior = false, int requirement = 0) {
        const Entity entity = world.CreateEntity();
        world.AddComponent<Position>(entity)->value = {5.0f, 10.0f, 0.0f};
        world.AddComponent<Collider>(entity)->offset = {0.0f, 1.0f};
        world.AddComponent<Renderer>(entity)->material.SetShader("unlit");
        DoorBehavior* door = world.AddComponent<DoorBehavior>(entity);
        door->interior = interior;
        door->enemyKillRequirement = requirement;
        door->Start();
        // The player walks up from outside the door: one who starts a level standing in a door
        // must step out before it lets them through.
        Frames(2);
        return door;
    }

    // What the render system does in a frame's render step.
    void ResolveCamera() {
        GetMainCamera().Resolve(world, camera, world.AddComponent<Position>(camera), nullptr,
                                world.GetComponent<PostProcessingComponent>(camera));
    }

    void Frame(float seconds = Tenth) {
        SetFrameTime(seconds);
        world.Update();
    }
    void Frames(int count, float seconds = Tenth) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    // Touches the door and waits out the fade-out.
    void Pass(DoorBehavior* door) {
        door->OnCollisionStay(player);
        Frames(7);
    }

    // The player stands in the door for the frames: the contact is reported after the
    // behaviours' Update, as the collision step reports it.
    void StandIn(DoorBehavior* door, int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            door->OnCollisionStay(player);
        }
    }

    // The shipped-format level with a door in its east wall and lava, its player standing at x
    // (8 in the file); the world is loaded again in place of the next level.
    void LoadDoorLevelWithPlayerAt(const TemporaryFolder& folder, float x) {
        const std::string level = folder.File("DoorLevel.world");
        std::string text = ReadText("tests/data/levels/DoorAndLava.world");
        const std::string start = "\"float\": 8.0";
        text.replace(text.find(start, text.find("\"Player\"")), start.size(),
                     "\"float\": " + std::to_string(x));
        WriteText(level, text);
        realLoads = true;
        loadInstead = level;
        ASSERT_TRUE(world.LoadWorld(level));
        world.GetSystemManager().InitAll();
    }

    // A level-change door of level one (its next world is level two).
    DoorBehavior* AddExit(int requirement = 0) {
        DoorBehavior* exit = AddDoor(false, requirement);
        exit->levelChange = true;
        return exit;
    }

    glm::vec4 Colour(DoorBehavior* door) {
        auto property =
            world.GetComponent<Renderer>(door->GetOwner())->material.GetProperty("Color");
        const auto& colour =
            static_cast<Graphics::MaterialProperty<Graphics::Color>*>(property.get())->value;
        return colour.ToVec4();
    }

    static int LiveInstances(const std::string& path) {
        Audio::Update();
        AudioStudio::EventDescription* description = nullptr;
        Audio::GetStudioSystem()->GetEvent(path, &description);
        int count = -1;
        description->GetInstanceCount(&count);
        return count;
    }

    World world{"Level 1"};
    Entity camera;
    TransitionPostProcessing* darkness = nullptr;  // the screen is clear at 0 or less
    std::string loadInstead;
    Entity player;
    PlayerController* controller = nullptr;
    std::vector<std::string> loadedWorlds;
    bool realLoads = false;

private:
    decltype(WorldHooks::load) savedLoader;
};

TEST_F(DoorBehaviorGLTest, ADoorOpensOnceEnoughEnemiesAreKilledAndFadesOverItsLength) {
    DoorBehavior* door = AddDoor(false, 2);
    door->transitionLength = 2.0f;
    Frames(3);
    EXPECT_FALSE(door->IsOpening());
    door->OnCollisionStay(player);
    EXPECT_FALSE(door->IsPassing());

    EnemyCollision::RecordKill(world);
    EnemyCollision::RecordKill(world);
    Frame();  // marked as opening
    Frames(10);
    EXPECT_NEAR(Colour(door).w, 0.5f, 0.06f);
    EXPECT_FLOAT_EQ(Colour(door).x, 1.0f);
    Frames(12);
    EXPECT_FLOAT_EQ(Colour(door).w, 0.0f);
    EXPECT_FLOAT_EQ(door->GetOpenTime(), 2.0f);
}

TEST_F(DoorBehaviorGLTest, AStoneDoorSlidesUpWhileItsColliderStays) {
    DoorBehavior* door = AddDoor(true);
    door->interiorYDisplacement = 3.0f;
    Frames(15);
    const Entity entity = door->GetOwner();
    EXPECT_FLOAT_EQ(world.GetComponent<Position>(entity)->value.y, 13.0f);
    EXPECT_FLOAT_EQ(world.GetComponent<Collider>(entity)->offset.y, -2.0f);
}

TEST_F(DoorBehaviorGLTest, APassHealsAndMovesThePlayerAndCameraIntoTheNextArea) {
    struct Case {
        int health;
        int healed;
    };
    DoorBehavior* door = AddDoor();
    door->teleportDistance = 20.0;
    door->cameraTeleportDistance = 18.0;
    float x = 0.0f;
    for (const Case& heal : {Case{85, 100}, Case{40, 70}}) {
        controller->health = heal.health;
        Pass(door);
        x += 20.0f;
        EXPECT_EQ(controller->health, heal.healed);
        EXPECT_FLOAT_EQ(world.GetComponent<Position>(player)->value.x, x);
        EXPECT_FALSE(door->IsPassing());
    }
    EXPECT_FLOAT_EQ(world.GetComponent<Position>(camera)->value.x, 36.0f);
    EXPECT_TRUE(loadedWorlds.empty());
}

// A player that steps back or aside while the screen is dark comes out where the door leads from
// where it went in, not from where it wandered: stepping back 3 units and then passing a door of 4
// had set it down inside the wall beyond.
TEST_F(DoorBehaviorGLTest, APlayerMovingInTheDarkComesOutWhereTheDoorLeadsFromItsEntry) {
    DoorBehavior* door = AddDoor();
    door->teleportDistance = 4.0;
    Position* position = world.GetComponent<Position>(player);
    position->value = {2.0f, -6.0f, 0.5f};
    door->OnCollisionStay(player);
    Frame();
    position->value.x -= 3.0f;
    position->value.y += 1.5f;
    Frames(6);
    ASSERT_FALSE(door->IsPassing());
    EXPECT_EQ(position->value, glm::vec3(6.0f, -6.0f, 0.5f));
}

TEST_F(DoorBehaviorGLTest, TheLevelChangesOnlyOnceEveryDoorOfTheWorldIsPassed) {
    DoorBehavior* first = AddDoor();
    DoorBehavior* second = AddDoor();
    DoorBehavior* exit = AddDoor();
    exit->levelChange = true;
    EnemyCollision::RecordKill(world);
    Pass(first);
    Pass(second);
    EXPECT_TRUE(loadedWorlds.empty());
    Pass(exit);
    ASSERT_EQ(loadedWorlds.size(), 1u);
    EXPECT_EQ(loadedWorlds.front(), "assets/Worlds/MurkvaleLevelTwo.world");
}

// A level-change door reached before the world's other two doors passes the player once per entry,
// however long they stand in it: each entry heals once and counts once toward the doors of the
// world, so the third entry changes the level.
TEST_F(DoorBehaviorGLTest, ADoorPassesOncePerEntry) {
    const struct {
        int entries;
        int health;
        bool levelChanged;
    } cases[] = {{1, 40, false}, {2, 70, false}, {3, 100, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.entries) + " entries");
        world.GetSystemManager().ExitAll();
        loadedWorlds.clear();
        controller->health = 10;
        DoorBehavior* exit = AddExit();
        std::vector<Entity> doors{exit->GetOwner(), AddDoor()->GetOwner(), AddDoor()->GetOwner()};
        for (int entry = 0; entry < test.entries && loadedWorlds.empty(); ++entry) {
            StandIn(exit, 40);
            Frames(2);  // out of the door
        }
        EXPECT_EQ(controller->health, test.health);
        EXPECT_EQ(loadedWorlds.size(), test.levelChanged ? 1u : 0u);
        for (Entity door : doors) world.DestroyEntity(door);
        Frame();
    }
}

// A door opens, and lets the player through, at its requirement and not one kill before.
TEST_F(DoorBehaviorGLTest, ADoorStaysShutOneKillShortOfItsRequirement) {
    for (int requirement : {1, 3}) {
        SCOPED_TRACE(requirement);
        world.GetSystemManager().ExitAll();
        world.GetSystemManager().RemoveSystem("EnemyCollision");
        world.GetSystemManager().AddSystem("EnemyCollision");
        DoorBehavior* door = AddDoor(false, requirement);
        door->teleportDistance = 20.0;
        for (int kill = 1; kill < requirement; ++kill) EnemyCollision::RecordKill(world);
        world.GetComponent<Position>(player)->value.x = 0.0f;
        StandIn(door, 10);
        EXPECT_FALSE(door->IsOpening());
        EXPECT_FALSE(door->IsPassing());
        EXPECT_FLOAT_EQ(Colour(door).w, 1.0f);
        EXPECT_FLOAT_EQ(world.GetComponent<Position>(player)->value.x, 0.0f);

        EnemyCollision::RecordKill(world);
        StandIn(door, 10);
        EXPECT_FLOAT_EQ(world.GetComponent<Position>(player)->value.x, 20.0f);
        EXPECT_LT(Colour(door).w, 1.0f);
        world.DestroyEntity(door->GetOwner());
    }
}

// A level file refused before anything of it was read (one that cannot be opened) or after its
// camera was read (the camera chosen from it is given back, and the record is resolved again only
// by the next render): either way the level goes on, faded in again, and each entry into the door
// tries the file once however long the player stands in it.
TEST_F(DoorBehaviorGLTest, ADoorIntoARefusedWorldTriesOncePerEntryAndTheLevelFadesBackIn) {
    const struct {
        const char* refusal;
        const char* fileRead;
    } cases[] = {{"before the camera is read", ""},
                 {"after the camera is read", "tests/data/hostile/refused_at_last_entity.world"}};
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.refusal);
        loadedWorlds.clear();
        realLoads = *refused.fileRead != '\0';
        loadInstead = refused.fileRead;
        DoorBehavior* exit = AddExit();
        StandIn(exit, 40);
        EXPECT_EQ(loadedWorlds.size(), 1u) << "tried again while the player stood in the door";
        EXPECT_EQ(world.GetName(), "Level 1");
        EXPECT_FALSE(exit->IsPassing());
        EXPECT_LE(darkness->transitionOffset, 0.0f) << "the level did not fade back in";

        Frames(2);  // out of the door and back in
        StandIn(exit, 40);
        EXPECT_EQ(loadedWorlds.size(), 2u);
        EXPECT_LE(darkness->transitionOffset, 0.0f);
        world.DestroyEntity(exit->GetOwner());
        Frame();
        ResolveCamera();
    }
}

// The kill count and the door belong to the level until the next one has loaded: a refused level
// change keeps the count, and the door stays open for another try.
TEST_F(DoorBehaviorGLTest, ARefusedLevelChangeKeepsTheKillCountAndTheDoorOpen) {
    DoorBehavior* exit = AddExit(2);
    EnemyCollision::RecordKill(world);
    EnemyCollision::RecordKill(world);
    StandIn(exit, 20);
    ASSERT_EQ(loadedWorlds.size(), 1u);
    EXPECT_EQ(EnemyCollision::GetKillCount(world), 2);
    Frames(15);
    EXPECT_FLOAT_EQ(Colour(exit).w, 0.0f) << "the door shut";

    StandIn(exit, 20);
    EXPECT_EQ(loadedWorlds.size(), 2u) << "the door let nobody through again";
}

// In the first frames after a load the render step may not have found the camera's entity yet; a
// player who steps onto an open door then passes through it as through any other, and again later.
TEST_F(DoorBehaviorGLTest, APlayerTouchingADoorBeforeTheCameraIsKnownPassesThrough) {
    DoorBehavior* door = AddDoor();
    door->teleportDistance = 20.0;
    GetMainCamera().ResetCache();
    Frame();
    door->OnCollisionStay(player);
    ResolveCamera();
    Frames(10);
    EXPECT_FALSE(door->IsPassing());
    EXPECT_FLOAT_EQ(world.GetComponent<Position>(player)->value.x, 20.0f);
    EXPECT_LE(darkness->transitionOffset, 0.0f);

    Pass(door);
    EXPECT_FLOAT_EQ(world.GetComponent<Position>(player)->value.x, 40.0f) << "stuck passing";
}

// A player killed in an open door (lava under it) dies: whether the door was touched just before
// the lava or just after, the game-over world follows, nobody is healed and the level stays.
TEST_F(DoorBehaviorGLTest, APlayerKilledInAnOpenDoorDiesInsteadOfPassing) {
    Entity lava = world.CreateEntity();
    world.AddComponent<Hazard>(lava)->damage = 1000;
    for (bool doorTouchedFirst : {false, true}) {
        SCOPED_TRACE(doorTouchedFirst ? "door touched first" : "lava touched first");
        loadedWorlds.clear();
        DoorBehavior* exit = AddExit();
        controller->health = 1;
        if (doorTouchedFirst) exit->OnCollisionStay(player);
        controller->OnCollisionEnter(lava);
        exit->OnCollisionStay(player);
        for (int frame = 0; frame < 60 && loadedWorlds.empty(); ++frame) {
            Frame();
            exit->OnCollisionStay(player);
        }
        ASSERT_EQ(loadedWorlds.size(), 1u);
        EXPECT_EQ(loadedWorlds.front(), "assets/Worlds/GameOver.world");
        EXPECT_LE(controller->health, 0) << "the dead player was healed";
        EXPECT_FALSE(exit->IsPassing());

        world.DestroyEntity(exit->GetOwner());
        world.DestroyEntity(player);
        Frame();
        AddPlayer();
    }
}

// A door that leads back into its own world, with the player starting in it: the door lets the
// player through only after they stepped out, so the world is not loaded again and again.
TEST_F(DoorBehaviorGLTest, APlayerWhoStartsInADoorStepsOutBeforeItLetsThemThrough) {
    constexpr float Sixtieth = 1.0f / 60.0f;
    constexpr float InTheDoor = 15.8f;
    constexpr float OutOfTheDoor = 8.0f;
    TemporaryFolder folder;
    ASSERT_NO_FATAL_FAILURE(LoadDoorLevelWithPlayerAt(folder, InTheDoor));
    Frames(300, Sixtieth);
    EXPECT_EQ(loadedWorlds.size(), 1u) << "the door passed the player who started in it";

    const auto playerX = [this]() -> float& {
        return world.GetComponent<Position>(world.GetEntityByName("Player"))->value.x;
    };
    ASSERT_FLOAT_EQ(playerX(), InTheDoor);
    playerX() = OutOfTheDoor;
    Frames(5, Sixtieth);
    playerX() = InTheDoor;
    Frames(120, Sixtieth);
    EXPECT_EQ(loadedWorlds.size(), 2u) << "the door did not let the player through once";
}

// The wall stops a player whose next step would enter it, so a player walking into the wall ends
// up to one frame's walk short of it: at eight frames a second, more than the door reaches out of
// the wall. From 8.6 the steps of an eighth of a second end 0.65 units short of the door.
TEST_F(DoorBehaviorGLTest, APlayerWalkingIntoTheWallAtADoorPassesItAtAnyFrameRate) {
    const int savedKey = GetActionKey(MoveRight);
    SetActionKey(MoveRight, GLFW_KEY_D);
    for (const float frame : {1.0f / 60.0f, 1.0f / 8.0f}) {
        SCOPED_TRACE(frame);
        TemporaryFolder folder;
        loadedWorlds.clear();
        ASSERT_NO_FATAL_FAILURE(LoadDoorLevelWithPlayerAt(folder, 8.6f));
        HandleKeyEvent(GLFW_KEY_D, GLFW_PRESS, true);
        for (float walked = 0.0f; walked < 3.0f && loadedWorlds.size() < 2; walked += frame) {
            Frame(frame);
        }
        HandleKeyEvent(GLFW_KEY_D, GLFW_RELEASE, false);
        EndInputFrame();
        EXPECT_EQ(loadedWorlds.size(), 2u) << "the player pressing into the door never passed";
    }
    SetActionKey(MoveRight, savedKey);
}

TEST_F(DoorBehaviorGLTest, TheLevelsLeadOneToTheNextUpToTheWinWorld) {
    EXPECT_EQ(NextWorldAfterLevel(1), LevelWorldPath(2));
    EXPECT_EQ(NextWorldAfterLevel(2), LevelWorldPath(3));
    EXPECT_EQ(NextWorldAfterLevel(3), "assets/Worlds/Win.world");
    EXPECT_EQ(NextWorldAfterLevel(4), "");
    for (int level : {2, 3}) {
        world.GetSystemManager().ExitAll();
        DoorBehavior* exit = AddDoor();
        exit->levelChange = true;
        exit->doorLevel = level;
        Pass(exit);
        ASSERT_FALSE(loadedWorlds.empty());
        EXPECT_EQ(loadedWorlds.back(), NextWorldAfterLevel(level));
        world.DestroyEntity(exit->GetOwner());
    }
}

TEST_F(DoorBehaviorGLTest, TheHighestLevelReachedOnlyRises) {
    AddDoor()->doorLevel = 1;
    DoorBehavior* second = AddDoor();
    second->doorLevel = 2;
    second->Start();
    EXPECT_EQ(DoorBehavior::GetHighestLevelReached(), 2);
    DoorBehavior* lower = AddDoor();
    lower->doorLevel = 1;
    lower->Start();
    EXPECT_EQ(DoorBehavior::GetHighestLevelReached(), 2);
}

// The shipped levels as a player meets their ambience: the forest from the start of level one, the
// castle from its first stone door on, carried through levels two and three (whose own sources find
// it playing and add no second), and the forest again when level one is entered anew.
TEST_F(DoorBehaviorGLTest, TheShippedLevelsPlayTheForestThenCarryTheCastleOn) {
    const char* castle = "event:/SFX/Environment/Ambience/Castle";
    const char* forest = "event:/SFX/Environment/Ambience/Forest";
    realLoads = true;
    const auto enter = [this](int level) {
        ASSERT_TRUE(world.LoadWorld(LevelWorldPath(level)));
        world.GetSystemManager().InitAll();
        Frame();
    };
    // Touches the level's first stone door with its requirement met; false when it has none.
    const auto passStoneDoor = [this] {
        DoorBehavior* stone = nullptr;
        world.GetEntityManager().GetEntityList().ForEach<DoorBehavior>(
            [&stone](Entity, DoorBehavior* door) {
                if (door->interior && stone == nullptr) stone = door;
            });
        if (stone == nullptr) return false;
        Frame();  // the player walks up to it
        for (int kill = EnemyCollision::GetKillCount(world); kill < stone->enemyKillRequirement;
             ++kill) {
            EnemyCollision::RecordKill(world);
        }
        Entity hero = world.GetEntityByName("Player");
        stone->OnCollisionStay(hero);
        return true;
    };

    ASSERT_NO_FATAL_FAILURE(enter(1));
    EXPECT_EQ(LiveInstances(forest), 1);
    EXPECT_EQ(LiveInstances(castle), 0);
    ASSERT_TRUE(passStoneDoor());
    EXPECT_EQ(LiveInstances(forest), 0);
    EXPECT_EQ(LiveInstances(castle), 1);

    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(enter(level));
        EXPECT_EQ(LiveInstances(castle), 1);
        passStoneDoor();
        EXPECT_EQ(LiveInstances(castle), 1);
        EXPECT_EQ(LiveInstances(forest), 0);
    }

    ASSERT_NO_FATAL_FAILURE(enter(1));
    EXPECT_EQ(LiveInstances(forest), 1);
    EXPECT_EQ(LiveInstances(castle), 0);
    ASSERT_TRUE(passStoneDoor());
    EXPECT_EQ(LiveInstances(castle), 1) << "the switch happens again in a new level one";
}

}  // namespace
