#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "FlowFixture.h"
#include "engine/core/Collider.h"
#include "engine/core/EntityList.h"
#include "game/gameplay/DoorBehavior.h"
#include "game/gameplay/EnemyCollision.h"
#include "game/gameplay/LevelWorlds.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/TransitionBehavior.h"

namespace {

// The chain of shipped worlds run in this process with the shipped key layout, injected keys and a
// fixed frame time of 1/60 s. These tests place the player and count kills themselves: they show
// that each step of the chain works (a door leads on, death leads to the game-over world), not that
// the game can be played through.
class LevelFlowGLTest : public FlowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FlowFixture::SetUp());
        LoadKeyLayout();
        realLoads = true;
    }

    void TearDown() override {
        for (int key : {65, 68, 87, 83}) HandleKeyEvent(key, KeyRelease, false);
        FlowFixture::TearDown();
    }

    void Start(const std::string& path) {
        ASSERT_TRUE(world.LoadWorld(path));
        world.GetSystemManager().InitAll();
        Frame();
    }

    // Kills as many enemies as the door asks for: the fights are the enemy tests' subject.
    void MeetRequirement(Entity door) {
        while (EnemyCollision::GetKillCount(world) <
               world.GetComponent<DoorBehavior>(door)->enemyKillRequirement) {
            EnemyCollision::RecordKill(world);
        }
    }

    bool Paused() const { return Exists("PauseMenu") && GetTimeScale() == 0.0; }

    // Walks the player into the lava pool with 1 health; pressAtDeath runs once, in the first
    // frame the death's closing circle covers the screen.
    void DieInLava(const std::function<void()>& pressAtDeath = {}) {
        auto* player = world.GetComponent<PlayerController>(world.GetEntityByName("Player"));
        ASSERT_NE(player, nullptr);
        player->health = 1;
        const glm::vec3 lava =
            world.GetComponent<Position>(world.GetEntityByName("Lava Pool"))->value;
        PlayerPosition()->value.x = lava.x - 1.0f;
        PlayerPosition()->value.y = lava.y;
        const auto* transition =
            world.GetComponent<TransitionBehavior>(world.GetEntityByName("Camera"));
        bool pressed = false;
        HandleKeyEvent(68, KeyPress, true);
        for (int frame = 0; frame < 900 && world.GetName() != "Game Over"; ++frame) {
            Frame();
            if (pressed || world.GetName() == "Game Over" ||
                player->GetState() != PlayerState::Death || transition == nullptr ||
                !transition->HidesWorld())
                continue;
            pressed = true;
            if (pressAtDeath) pressAtDeath();
        }
        HandleKeyEvent(68, KeyRelease, false);
    }

    Position* PlayerPosition() {
        return world.GetComponent<Position>(world.GetEntityByName("Player"));
    }

    // The doors of the world: the area doors from west to east, the level-change door last.
    std::vector<Entity> Doors() {
        std::vector<Entity> doors;
        world.GetEntityManager().GetEntityList().ForEach<DoorBehavior>(
            [&](Entity entity, DoorBehavior*) { doors.push_back(entity); });
        std::sort(doors.begin(), doors.end(), [&](Entity a, Entity b) {
            const auto* first = world.GetComponent<DoorBehavior>(a);
            const auto* second = world.GetComponent<DoorBehavior>(b);
            if (first->levelChange != second->levelChange) return second->levelChange;
            return world.GetComponent<Position>(a)->value.x <
                   world.GetComponent<Position>(b)->value.x;
        });
        return doors;
    }

    // Stands the player against the door's west side (its collider just reaching into the door's,
    // as a player stopped by the wall the door is set in) and walks it east (the "MoveRight" key)
    // until the pass has moved it or changed the world. whilePassing runs once, in the first frame
    // after the pass began.
    bool WalkThrough(Entity door, const std::function<void()>& whilePassing = {}) {
        const std::string level = world.GetName();
        // A stone door's sprite rises as it opens while its collider stays: aim at the collider.
        const glm::vec2 at = glm::vec2(world.GetComponent<Position>(door)->value) +
                             world.GetComponent<Collider>(door)->offset;
        PlayerPosition()->value = {at.x - 1.0f, at.y - 0.5f, PlayerPosition()->value.z};
        HandleKeyEvent(68, KeyPress, true);
        bool passed = false;
        bool passing = false;
        for (int frame = 0; frame < 600 && !passed; ++frame) {
            Frame();
            passed = world.GetName() != level || PlayerPosition()->value.x > at.x + 0.5f;
            if (passed || passing || !world.GetComponent<DoorBehavior>(door)->IsPassing()) continue;
            passing = true;
            if (whilePassing) whilePassing();
        }
        HandleKeyEvent(68, KeyRelease, false);
        Frames(60);  // the fade back in
        return passed;
    }
};

TEST_F(LevelFlowGLTest, TheDoorsOfTheThreeLevelsLeadToTheWinWorld) {
    Start(LevelWorldPath(1));
    for (const char* next : {"Level 2", "Level 3", "Win"}) {
        const std::vector<Entity> doors = Doors();
        ASSERT_FALSE(doors.empty()) << world.GetName();
        for (Entity door : doors) {
            MeetRequirement(door);
            ASSERT_TRUE(WalkThrough(door)) << world.GetName();
        }
        EXPECT_EQ(world.GetName(), next);
        if (world.GetName() != next) return;
    }
    EXPECT_TRUE(Exists("CrossFade"));
    EXPECT_EQ(DoorBehavior::GetHighestLevelReached(), 3);
}

TEST_F(LevelFlowGLTest, DyingInALevelReachesTheGameOverWorldAndItsRetry) {
    Start(LevelWorldPath(2));
    ASSERT_NO_FATAL_FAILURE(DieInLava());
    ASSERT_EQ(world.GetName(), "Game Over");
    EXPECT_TRUE(Exists("Retry Button"));
}

// A press under a door's fade-out waits, and the door replaces the level: the press goes with
// the player into the next level, which pauses as soon as it shows, its fade-in cut short. Under
// the death's closing circle the press goes into the game-over world, which cannot be paused,
// and ends there: the level a retry starts runs unpaused.
TEST_F(LevelFlowGLTest, APausePressUnderAFadeOutIsAnsweredInTheLevelItLeadsTo) {
    Start(LevelWorldPath(1));
    const std::vector<Entity> doors = Doors();
    ASSERT_FALSE(doors.empty());
    for (Entity door : doors) {
        MeetRequirement(door);
        const bool last = door == doors.back();
        ASSERT_TRUE(WalkThrough(door, [&] {
            if (last) PressPauseKey();
            EXPECT_FALSE(Paused()) << "paused on the black screen";
        }));
    }
    ASSERT_EQ(world.GetName(), "Level 2");
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(Exists("CrossFade"));
    PressPauseKey();
    EXPECT_FALSE(Paused());

    ASSERT_NO_FATAL_FAILURE(DieInLava([this] { PressPauseKey(); }));
    ASSERT_EQ(world.GetName(), "Game Over");
    Frames(120);
    EXPECT_FALSE(Exists("PauseMenu"));
    EXPECT_EQ(GetTimeScale(), 1.0);

    world.ChangeWorld(LevelWorldPath(2));
    ASSERT_EQ(world.GetName(), "Level 2");
    Frames(10);
    EXPECT_FALSE(Exists("PauseMenu"));
    EXPECT_EQ(GetTimeScale(), 1.0);
    EXPECT_TRUE(Exists("CrossFade"));
}

}  // namespace
