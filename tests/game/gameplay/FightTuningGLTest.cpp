// How long the shipped fights last: the player, the knight and the captain from their shipped
// archetypes, run by a level's systems, the player driven through the shipped key layout. A knight
// falls to a person's attacks within seconds, the captain within a minute, and a knight left alone
// with an idle player takes its time to kill it. The fights place their fighters; a playthrough
// by input alone is the proof that the game can be won.

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <glm/common.hpp>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/PlayerAttack.h"
#include "game/gameplay/PlayerController.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/HeldKeys.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A person's pace: a quarter of a second to react, at most eight taps a second.
constexpr int kReactionFrames = 15;
constexpr int kTapGapFrames = 8;
// Where the player stands. Not the origin: a chasing knight takes a target at the origin for none
// yet chosen, and picks a random one again and again.
constexpr glm::vec2 kPlayerAt{-2.0f, -1.0f};

struct Box {
    glm::vec2 centre;
    glm::vec2 half;

    bool Overlaps(const Box& other) const {
        return glm::all(glm::lessThanEqual(glm::abs(centre - other.centre), half + other.half));
    }
};

class FightTuningGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        SetTimeScale(1.0f);
        // The knights pick their first chase target and their hurt pose at random: the seed a
        // fresh process starts with makes each fight the same whatever earlier tests drew.
        std::srand(1);
        for (int action = 0; action < TotalKeys; ++action) savedKeys[action] = GetActionKey(action);
        LoadKeyLayout();
        for (const char* system :
             {"BehaviorSystem", "LayerSystem", "CollisionSystem", "BehaviorPostCollisionSystem",
              "CollisionResolution", "EnemyCollision", "PlayerCollision", "CollisionCleanup",
              "HealthSystem", "AnimationSystem", "ParticleSystem"}) {
            world.GetSystemManager().AddSystem(system);
        }
        player = Spawn("Player", kPlayerAt);
        world.SetEntityName(player, "Player");
        controller = world.GetComponent<PlayerController>(player);
    }

    void TearDown() override {
        held.Hold({});
        EndInputFrame();
        world.GetSystemManager().ExitAll();
        for (int action = 0; action < TotalKeys; ++action) SetActionKey(action, savedKeys[action]);
    }

    Entity Spawn(const std::string& archetype, glm::vec2 at) {
        const Entity entity = world.InstantiateArchetype(archetype);
        glm::vec3& position = world.GetComponent<Position>(entity)->value;
        position = {at, position.z};
        return entity;
    }

    void Frame() {
        SetFrameTime(kFrame);
        world.Update();
        EndInputFrame();
        ++frames;
    }
    double Seconds() const { return frames * static_cast<double>(kFrame); }

    static int Key(int action) { return GetActionKey(action); }

    Box BoxOf(Entity entity) const {
        const Collider* collider = world.GetComponent<Collider>(entity);
        const glm::vec3 at = world.GetComponent<Position>(entity)->value;
        return {glm::vec2(at) + collider->offset, 0.5f * collider->size};
    }

    // The keys a person answers a sight of the fight with: walking keys held, a key tapped.
    struct Keys {
        std::set<int> held;
        std::optional<int> tapped;
    };

    // What a person sees of the fight in one frame, and the keys it answers with once it has
    // taken it in: walk until the attack's box, in front of the player, would hold the enemy's
    // box; turn to the enemy with a tap of the walking key toward it; strike.
    Keys Answer(Entity enemy, const PlayerAttackData& attack, int attackAction) const {
        const PlayerState state = controller->GetState();
        if (state != PlayerState::Idle && state != PlayerState::Run) return {};
        const Box target = BoxOf(enemy);
        const glm::vec2 at(world.GetComponent<Position>(player)->value);
        const float side = target.centre.x > at.x ? 1.0f : -1.0f;
        // A little is kept in hand for the enemy's own steps during the attack's delay.
        const Box strike{{at.x + side * 0.5f * attack.attackSize.x, at.y},
                         0.5f * attack.attackSize - glm::vec2(0.3f)};
        const bool facing = (world.GetComponent<Scale>(player)->value.x < 0.0f) == (side > 0.0f);
        if (strike.Overlaps(target)) {
            return {{}, Key(facing ? attackAction : side > 0.0f ? MoveRight : MoveLeft)};
        }
        const glm::vec2 way =
            glm::vec2(target.centre.x - side * 0.5f * attack.attackSize.x, target.centre.y) - at;
        Keys keys;
        if (way.x > 0.2f) keys.held.insert(Key(MoveRight));
        if (way.x < -0.2f) keys.held.insert(Key(MoveLeft));
        if (way.y > 0.2f) keys.held.insert(Key(MoveUp));
        if (way.y < -0.2f) keys.held.insert(Key(MoveDown));
        return keys;
    }

    // Fights the enemy until it dies: the seconds from the first hit that took its health to its
    // death, or none when the player died first or the fight outlasted the limit.
    template <class Enemy>
    std::optional<double> FightUntilDeath(Entity enemyEntity, int attackAction, double limit) {
        const Enemy* enemy = world.GetComponent<Enemy>(enemyEntity);
        const PlayerAttack* attacks = world.GetComponent<PlayerAttack>(player);
        const PlayerAttackData& attack = attackAction == Attack1   ? attacks->lightAttackData
                                         : attackAction == Attack2 ? attacks->heavyAttackData
                                                                   : attacks->slamAttackData;
        std::deque<Keys> seen;
        int lastTap = -kTapGapFrames;
        const int startHealth = enemy->health;
        std::optional<double> firstHit;
        while (enemy->GetState() != Enemy::Death && Seconds() < limit) {
            if (controller->GetState() == PlayerState::Death) return std::nullopt;
            seen.push_back(Answer(enemyEntity, attack, attackAction));
            Keys keys;
            if (seen.size() > kReactionFrames) {
                keys = seen.front();
                seen.pop_front();
            }
            // A tapped key is down for one frame, and not again too soon.
            if (keys.tapped && frames - lastTap >= kTapGapFrames) {
                keys.held.insert(*keys.tapped);
                lastTap = frames;
            }
            held.Hold(keys.held);
            Frame();
            if (!firstHit && enemy->health < startHealth) firstHit = Seconds();
        }
        if (enemy->GetState() != Enemy::Death || !firstHit) return std::nullopt;
        return Seconds() - *firstHit;
    }

    World world{"Fight"};
    Entity player;
    PlayerController* controller = nullptr;
    HeldKeys held;
    int savedKeys[TotalKeys] = {};
    long frames = 0;
};

const char* AttackName(int action) {
    return action == Attack1 ? "Light" : action == Attack2 ? "Heavy" : "Slam";
}

struct KillCase {
    const char* archetype;
    int attack;
    double limit;  // seconds
};

class TimeToKillGLTest : public FightTuningGLTest,
                         public ::testing::WithParamInterface<KillCase> {};

// A person fighting with one kind of attack, the enemy coming from the right, from well inside its
// sight. Mixing the attacks is a person's choice; each alone must do.
TEST_P(TimeToKillGLTest, TheEnemyFallsToAPersonsAttacks) {
    const KillCase& fight = GetParam();
    const Entity enemy = Spawn(fight.archetype, kPlayerAt + glm::vec2(10.0f, 2.3f));
    world.GetSystemManager().InitAll();
    const bool knight = world.GetComponent<EnemyBehavior>(enemy) != nullptr;
    const std::optional<double> seconds =
        knight ? FightUntilDeath<EnemyBehavior>(enemy, fight.attack, 120.0)
               : FightUntilDeath<CaptainBehavior>(enemy, fight.attack, 120.0);
    ASSERT_TRUE(seconds.has_value())
        << "the player died or the enemy stood for two minutes; player health "
        << controller->health;
    std::cout << fight.archetype << " by " << AttackName(fight.attack) << ": " << *seconds
              << " s, player health " << controller->health << "\n";
    EXPECT_LE(*seconds, fight.limit);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedAttacks, TimeToKillGLTest,
    ::testing::Values(KillCase{"MeleeEnemy", Attack1, 8.0}, KillCase{"MeleeEnemy", Attack2, 8.0},
                      KillCase{"MeleeEnemy", Attack3, 8.0}, KillCase{"CaptainEnemy", Attack1, 60.0},
                      KillCase{"CaptainEnemy", Attack2, 60.0},
                      KillCase{"CaptainEnemy", Attack3, 60.0}),
    [](const ::testing::TestParamInfo<KillCase>& info) {
        return std::string(info.param.archetype) + "By" + AttackName(info.param.attack);
    });

std::string StartName(const ::testing::TestParamInfo<glm::vec2>& info) {
    const glm::vec2 start = info.param;
    return start.y > 5.0f ? "FromAbove" : start.x > 0.0f ? "FromTheRight" : "FromTheLeft";
}

class IdlePlayerGLTest : public FightTuningGLTest,
                         public ::testing::WithParamInterface<glm::vec2> {};

// A knight left alone with a player who does nothing, coming from either side or from above, takes
// at least eight seconds to kill the player, and less than half of the player's health in its
// first four.
TEST_P(IdlePlayerGLTest, AKnightTakesItsTimeToKill) {
    Spawn("MeleeEnemy", kPlayerAt + GetParam());
    world.GetSystemManager().InitAll();
    const int startHealth = controller->health;
    std::optional<double> firstHit;
    int healthAfterFour = startHealth;
    while (controller->GetState() != PlayerState::Death && Seconds() < 60.0) {
        Frame();
        if (!firstHit && controller->health < startHealth) firstHit = Seconds();
        if (firstHit && Seconds() - *firstHit <= 4.0) healthAfterFour = controller->health;
    }
    ASSERT_EQ(controller->GetState(), PlayerState::Death) << "the knight never killed";
    ASSERT_TRUE(firstHit.has_value());
    std::cout << "idle player killed in " << Seconds() - *firstHit << " s, health "
              << healthAfterFour << " after four seconds\n";
    EXPECT_GE(Seconds() - *firstHit, 8.0);
    EXPECT_GT(healthAfterFour, startHealth / 2);
}

INSTANTIATE_TEST_SUITE_P(KnightStarts, IdlePlayerGLTest,
                         ::testing::Values(glm::vec2(10.0f, 2.3f), glm::vec2(-10.0f, 2.3f),
                                           glm::vec2(3.0f, 11.0f)),
                         StartName);

}  // namespace
