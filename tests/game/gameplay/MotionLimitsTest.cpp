#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "EnemyFixture.h"
#include "engine/core/Collider.h"
#include "engine/core/Log.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/MotionLimits.h"
#include "game/gameplay/Velocity.h"

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

using MotionLimitsWorldTest = EnemyFixture;

// What the log took in since it was last read: the line, alone, or nothing when none is given.
void ExpectSaid(const char* line) {
    const std::string log = TakeLogText();
    if (line == nullptr) {
        EXPECT_EQ(log, "");
        return;
    }
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find('\n'), log.rfind('\n')) << "more than one line: " << log;
}

// Every speed as LimitedSpeed leaves it, and whether it said so.
TEST(MotionLimitsTest, SpeedsAreKeptToNumbersABodyCanMoveBy) {
    const struct {
        float speed;
        float expected;
        const char* logged;  // null when nothing is said
    } cases[] = {
        {2.0f, 2.0f, nullptr},
        {-3.5f, -3.5f, nullptr},
        {0.0f, 0.0f, nullptr},
        {kMaxBodySpeed, kMaxBodySpeed, nullptr},
        {NaN, 7.0f, "Knight: \"Move Speed\" nan is not a number; it moves at 7."},
        {1e30f, kMaxBodySpeed, "Knight: \"Move Speed\" 1e+30 is out of range; it moves at 1000."},
        {Infinity, kMaxBodySpeed, "Knight: \"Move Speed\" inf is out of range; it moves at 1000."},
        {-Infinity, -kMaxBodySpeed,
         "Knight: \"Move Speed\" -inf is out of range; it moves at -1000."},
    };
    TakeLogText();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.speed);
        EXPECT_EQ(LimitedSpeed(test.speed, 7.0f, "Knight", "Move Speed"), test.expected);
        ExpectSaid(test.logged);
    }
}

// A chase runs at any speed up to the bound; one that never brings the body to its aim is
// refused for the fallback, in one line.
TEST(MotionLimitsTest, AChaseSpeedBringsTheBodyToItsAim) {
    const struct {
        float speed;
        float expected;
        const char* logged;  // null when nothing is said
    } cases[] = {
        {0.5f, 0.5f, nullptr},
        {kMaxBodySpeed, kMaxBodySpeed, nullptr},
        {2e3f, kMaxBodySpeed, "Knight: \"Move Speed\" 2000 is out of range; it moves at 1000."},
        {NaN, 7.0f, "Knight: \"Move Speed\" nan is not a number; it moves at 7."},
        {0.0f, 7.0f, "Knight: \"Move Speed\" 0 would never bring it to the player; it moves at 7."},
        {-Infinity, 7.0f,
         "Knight: \"Move Speed\" -inf would never bring it to the player; it moves at 7."},
    };
    TakeLogText();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.speed);
        EXPECT_EQ(LimitedChaseSpeed(test.speed, 7.0f, "Knight"), test.expected);
        ExpectSaid(test.logged);
    }
}

// An enemy given a speed no body can move by, as a world or archetype file may give it: the load
// (which runs Init after the file's values) keeps it to one it can, and its chase keeps it at a
// finite position.
TEST_F(MotionLimitsWorldTest, AnEnemyGivenASpeedNoBodyCanMoveByStaysSomewhere) {
    for (const char* system : {"CollisionSystem", "PlayerCollision", "CollisionCleanup"}) {
        world.GetSystemManager().AddSystem(system);
    }
    PlacePlayer({6.0f, 0.0f, 0.0f});
    const struct {
        const char* archetype;
        float speed;
        float loaded;
    } cases[] = {
        {"MeleeEnemy", NaN, EnemyBehavior::kDefaultMoveSpeed},
        {"MeleeEnemy", 1e30f, kMaxBodySpeed},
        {"MeleeEnemy", -Infinity, EnemyBehavior::kDefaultMoveSpeed},
        {"MeleeEnemy", 0.0f, EnemyBehavior::kDefaultMoveSpeed},
        {"CaptainEnemy", -3.0f, CaptainBehavior::kDefaultMoveSpeed},
        {"CaptainEnemy", NaN, CaptainBehavior::kDefaultMoveSpeed},
        {"CaptainEnemy", Infinity, kMaxBodySpeed},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.archetype) + " at " + std::to_string(test.speed));
        const Entity enemy = world.InstantiateArchetype(test.archetype);
        float* speed = nullptr;
        Behavior* behavior = nullptr;
        if (auto* knight = world.GetComponent<EnemyBehavior>(enemy)) {
            speed = &knight->moveSpeed;
            behavior = knight;
        } else {
            auto* captain = world.GetComponent<CaptainBehavior>(enemy);
            speed = &captain->moveSpeed;
            behavior = captain;
        }
        *speed = test.speed;
        TakeLogText();
        behavior->Init();
        EXPECT_EQ(*speed, test.loaded);
        EXPECT_NE(TakeLogText().find(world.GetEntityName(enemy) + ": \"Move Speed\""),
                  std::string::npos);
        Frames(20);
        const glm::vec3 at = world.GetComponent<Position>(enemy)->value;
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << at.x << ", " << at.y;
        world.DestroyEntity(enemy);
        Frame();
    }
}

// Whatever gave a body its velocity, a step to no number is not taken: the body stays where it
// stood, and the first refusal is said, naming it.
TEST_F(MotionLimitsWorldTest, AStepToNoNumberIsNotTaken) {
    world.GetSystemManager().AddSystem("PlayerCollision");
    const struct {
        glm::vec3 velocity;
        float frame;
    } cases[] = {
        {{NaN, 0.0f, 0.0f}, kStep},
        {{0.0f, Infinity, 0.0f}, kStep},
        {{3e38f, 0.0f, 0.0f}, 2.0f},  // finite, but not once moved by for two seconds
    };
    for (const auto& test : cases) {
        const Entity body = world.CreateEntity();
        world.SetEntityName(body, "Runaway");
        world.AddComponent<Position>(body)->value = {1.0f, 2.0f, 0.0f};
        world.AddComponent<Velocity>(body)->value = test.velocity;
        TakeLogText();
        Frames(3, test.frame);
        EXPECT_EQ(world.GetComponent<Position>(body)->value, glm::vec3(1.0f, 2.0f, 0.0f));
        const std::string log = TakeLogText();
        const std::string said = world.GetEntityName(body) + ": the velocity";
        EXPECT_NE(log.find(said), std::string::npos) << log;
        EXPECT_EQ(log.find(said), log.rfind(said)) << "said more than once: " << log;
        world.DestroyEntity(body);
        Frame();
    }
}

}  // namespace
