#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/MaterialProperty.h"
#include "engine/graphics/Renderer.h"
#include "game/gameplay/DoorBehavior.h"
#include "game/gameplay/EnemyCollision.h"
#include "game/gameplay/LevelWorlds.h"
#include "game/gameplay/PlayerController.h"
#include "platform/audio/EventDescription.h"
#include "platform/audio/System.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

constexpr float Tenth = 0.1f;

// A level with its kill counter, the main camera "Camera" (its transition has no passes, so a
// fade only takes its time), the "Player" at the origin and doors touched by hand. World changes
// are recorded, not loaded, unless realLoads asks for the shipped world files.
class DoorBehaviorGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        ASSERT_TRUE(Audio::Init(AudioStudio::OutputMode::Null));
        SetTimeScale(1.0f);
        DoorBehavior::ClearHighestLevelReached();
        savedLoader = GetWorldHooks().load;
        GetWorldHooks().load = [this](World& target, const std::string& path,
                                      std::string& reason) {
            loadedWorlds.push_back(path);
            return realLoads && savedLoader(target, path, reason);
        };
        world.GetSystemManager().AddSystem("BehaviorSystem");
        world.GetSystemManager().AddSystem("EnemyCollision");
        camera = world.CreateEntity();
        world.SetEntityName(camera, "Camera");
        Camera* view = world.AddComponent<Camera>(camera);
        GetMainCamera().Choose(view);
        GetMainCamera().Resolve(world, camera, world.AddComponent<Position>(camera), nullptr,
                                nullptr);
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
        return door;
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
    EXPECT_EQ(EnemyCollision::GetKillCount(world), 0);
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
