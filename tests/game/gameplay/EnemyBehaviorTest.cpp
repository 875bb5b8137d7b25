#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/geometric.hpp>
#include <map>
#include <set>
#include <string>

#include "EnemyFixture.h"
#include "engine/core/Audio.h"
#include "engine/core/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/Scale.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationManager.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/EnemyCollision.h"
#include "game/gameplay/Follower.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Velocity.h"
#include "support/EnemyLevelScene.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

namespace {

// A knight from the shipped "MeleeEnemy" archetype at the origin, the player 10 units to the right
// (inside the aggro range of 25).
class EnemyBehaviorTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        PlacePlayer({10.0f, 0.0f, 0.0f});
        entity = world.InstantiateArchetype("MeleeEnemy");
        knight = world.GetComponent<EnemyBehavior>(entity);
        ASSERT_NE(knight, nullptr);
        knight->Start();
    }

    void Hit(const std::string& name, float damage, float impact = 0.0f, float knockback = 0.0f,
             float stun = 0.0f) {
        Entity hitbox = Hitbox(name, damage, impact, knockback, stun);
        knight->OnCollisionEnter(hitbox);
    }
    void HitBy(const std::string& name) {
        Entity other = world.CreateEntity();
        world.SetEntityName(other, name);
        knight->OnCollisionEnter(other);
    }
    glm::vec3 Velocity() const { return world.GetComponent<::Velocity>(entity)->value; }
    std::string AnimationState() const {
        return world.GetComponent<Animation>(entity)->GetStateName();
    }
    bool Exists() const { return world.GetComponent<EnemyBehavior>(entity) != nullptr; }
    // Seconds the swing lasts: its 0.6-second animation at the knight's attack animation speed.
    float SwingLength() const { return 0.6f / knight->attackAnimationSpeed; }
    // Starts a swing and steps it on to its strike, where its hitbox is made; the hitbox.
    Entity SwingToTheStrike() {
        knight->SetState(EnemyBehavior::Attack);
        SetFrameTime(0.6f * SwingLength());
        knight->UpdateAttack();
        SetFrameTime(kStep);
        return world.GetEntityByName("EnemyAttack");
    }

    Entity entity;
    EnemyBehavior* knight = nullptr;
};

TEST_F(EnemyBehaviorTest, ArchetypeInstanceIsSetUpWhateverItsFileSays) {
    knight->attackRange = 9;  // stored values of these two never reach play
    knight->decayTimer = 1.0;
    knight->Init();
    EXPECT_EQ(knight->attackRange, 4);
    EXPECT_EQ(knight->decayTimer, 4.0);
    EXPECT_EQ(knight->GetState(), EnemyBehavior::Idle);
    EXPECT_EQ(world.GetComponent<Scale>(entity)->value, glm::vec3(5.0f));
    const Collider* box = world.GetComponent<Collider>(entity);
    EXPECT_FALSE(box->isTrigger);
    // The ground under its feet: from its soles, 3 below its middle, up 0.8 as the player's.
    EXPECT_EQ(box->size, glm::vec2(1.8f, 0.8f));
    EXPECT_FLOAT_EQ(box->offset.y, -2.6f);
    const Animation* animation = world.GetComponent<Animation>(entity);
    EXPECT_EQ(animation->GetAnimationName(), "MeleeEnemy");
    EXPECT_EQ(animation->GetSkinName(), "Knight");
    EXPECT_EQ(AnimationState(), "idle");
    // Both companions follow the knight by its own, unique name.
    EXPECT_EQ(CountNamed("SpiralStun_Enemy"), 1);
    EXPECT_EQ(CountNamed("EnemyShadow"), 1);
}

TEST_F(EnemyBehaviorTest, CompanionsFollowUntilTheDissolveIsNearlyOver) {
    Frame();
    const Entity shadow = world.GetEntityByName("EnemyShadow");
    const Follower* follower = world.GetComponent<Follower>(shadow);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->target, world.GetEntityName(entity));
    EXPECT_FLOAT_EQ(follower->offset.y, -3.0f);
    const glm::vec3 at = world.GetComponent<Position>(entity)->value;
    EXPECT_EQ(world.GetComponent<Position>(shadow)->value, at + glm::vec3(0.0f, -3.0f, 0.0f));

    knight->health = 0;
    knight->SetState(EnemyBehavior::Death);
    Frames(3 * 64 + 33);  // 3.52 seconds of dissolve: 0.48 left
    EXPECT_EQ(CountNamed("EnemyShadow"), 0);
    EXPECT_EQ(CountNamed("SpiralStun_Enemy"), 0);
    EXPECT_TRUE(Exists());
    Frames(31 + 64);  // removed one second after the dissolve ran out
    EXPECT_FALSE(Exists());
}

struct RangeCase {
    float distance;
    int state;
};

TEST_F(EnemyBehaviorTest, ChasesInsideTheAggroRangeAndAttacksInsideFourUnits) {
    const RangeCase cases[] = {
        {30.0f, EnemyBehavior::Idle},
        {25.0f, EnemyBehavior::Idle},
        {20.0f, EnemyBehavior::Chase},
        {3.9f, EnemyBehavior::Attack},
    };
    for (const RangeCase& test : cases) {
        knight->SetState(EnemyBehavior::Idle);
        PlacePlayer({test.distance, 0.0f, 0.0f});
        Frame();                                                  // Idle decides whether to chase
        if (knight->GetState() == EnemyBehavior::Chase) Frame();  // Chase decides to attack
        EXPECT_EQ(knight->GetState(), test.state) << test.distance;
    }
}

// A player with a box at its feet: within four units the knight swings only where its swing lands,
// beside the player or about its feet, with no wall between them, and otherwise keeps closing in.
TEST_F(EnemyBehaviorTest, SwingsOnlyWhereTheSwingReachesThePlayersBox) {
    Collider* feet = world.AddComponent<Collider>(player);
    feet->size = {1.2f, 0.8f};
    feet->offset = {0.0f, 0.4f};
    const struct {
        glm::vec2 playerAt;
        bool wallBetween;
        int state;
    } cases[] = {
        {{2.0f, -3.0f}, false, EnemyBehavior::Attack},  // beside it, level with the knight's feet
        {{0.0f, -3.5f}, false, EnemyBehavior::Attack},  // below it, at the knight's feet
        {{2.0f, 0.0f}, false, EnemyBehavior::Chase},    // beside its middle, 3 north of its feet
        {{0.0f, 3.5f}, false, EnemyBehavior::Chase},    // above it: the swing would miss
        {{2.0f, -3.0f}, true, EnemyBehavior::Chase},    // beside it, past a wall
    };
    for (const auto& test : cases) {
        Entity wall;
        if (test.wallBetween) {
            wall = world.CreateEntity();
            world.AddComponent<Position>(wall)->value = {1.0f, 0.0f, 0.0f};
            world.AddComponent<Collider>(wall)->size = {0.2f, 20.0f};
        }
        knight->SetState(EnemyBehavior::Idle);
        PlacePlayer({test.playerAt, 0.0f});
        Frame();
        if (knight->GetState() == EnemyBehavior::Chase) Frame();
        EXPECT_EQ(knight->GetState(), test.state) << test.playerAt.x << ", " << test.playerAt.y;
        if (wall.IsValid()) world.DestroyEntity(wall);
    }
}

// A swing makes one hitbox, for one step, in the step that reaches its drawn strike (0.55 of the
// way through its animation), however long the steps; the chase resumes when the swing is over.
TEST_F(EnemyBehaviorTest, ASwingStrikesOnceAsItsBladeIsDrawnStrikingThenTheChaseResumes) {
    PlacePlayer({3.0f, 0.0f, 0.0f});
    const float strike = 0.55f * SwingLength();
    for (const float step : {kStep, 0.125f, 0.25f}) {
        knight->SetState(EnemyBehavior::Attack);
        EXPECT_EQ(AnimationState(), "attack");
        const SwingSteps swing =
            StepSwing([this] { return knight->GetState() == EnemyBehavior::Attack; }, step);
        ASSERT_EQ(swing.hitboxes.size(), 1u) << step;
        EXPECT_GE(swing.hitboxes[0], strike - 0.001f) << step;
        EXPECT_LT(swing.hitboxes[0], strike + step) << step;
        EXPECT_EQ(CountNamed("EnemyAttack"), 0) << step;  // removed within its step
        EXPECT_EQ(knight->GetState(), EnemyBehavior::Chase) << step;
        EXPECT_GE(swing.lasted, SwingLength() - 0.001f) << step;
        EXPECT_LT(swing.lasted, SwingLength() + step) << step;
    }
}

TEST_F(EnemyBehaviorTest, HitboxSitsInFrontOfTheKnightForOneCollisionPass) {
    PlacePlayer({3.0f, 0.0f, 0.0f});
    Frame();  // faces the player: scale x negative
    const Entity hitbox = SwingToTheStrike();
    ASSERT_TRUE(hitbox.IsValid());
    const glm::vec3 knightAt = world.GetComponent<Position>(entity)->value;
    const glm::vec3 at = world.GetComponent<Position>(hitbox)->value;
    EXPECT_FLOAT_EQ(at.x, knightAt.x + 1.5f);
    // About the knight's feet box, whose middle is 2.6 below the knight's.
    EXPECT_FLOAT_EQ(at.y + world.GetComponent<Collider>(hitbox)->offset.y, knightAt.y - 2.6f);
    EXPECT_FLOAT_EQ(world.GetComponent<Collider>(hitbox)->size.x, 3.6f);
    EXPECT_FLOAT_EQ(world.GetComponent<Collider>(hitbox)->size.y, 3.0f);
    EXPECT_TRUE(world.GetComponent<Collider>(hitbox)->isTrigger);
}

// A knight's swing hurts only while the knight still swings it: once the player's blow has hurt,
// stunned, thrown or killed the knight, or lands on it in the very step the swing is made
// (whichever contact is handed out first), the swing is called off.
TEST_F(EnemyBehaviorTest, AStunnedKnightsSwingHurtsNobody) {
    PlacePlayer({3.0f, 0.0f, 0.0f});
    Frame();
    auto* controller = world.AddComponent<PlayerController>(player);
    const struct {
        int state;
        bool struckThisStep;
        int healthAfter;
    } cases[] = {
        {EnemyBehavior::Attack, false, 90},     {EnemyBehavior::Attack, true, 100},
        {EnemyBehavior::Hurt, false, 100},      {EnemyBehavior::Stun, false, 100},
        {EnemyBehavior::Knockback, false, 100}, {EnemyBehavior::Death, false, 100},
    };
    const Entity blow = Hitbox("PlayerHitbox", 1.0f);
    for (const auto& test : cases) {
        controller->health = 100;
        controller->SetState(PlayerState::Idle);
        Entity swing = SwingToTheStrike();
        ASSERT_TRUE(swing.IsValid());
        Collider* knightBox = world.GetComponent<Collider>(entity);
        knightBox->previousContacts.clear();
        knightBox->contacts.clear();
        if (test.struckThisStep) knightBox->contacts.push_back(blow);
        knight->SetState(test.state);
        controller->OnCollisionEnter(swing);
        EXPECT_EQ(controller->health, test.healthAfter)
            << test.state << (test.struckThisStep ? " struck in the step" : "");
        controller->OnCollisionExit(swing);
        Frames(64);  // the swing is gone, the hurt and the mercy over
    }
}

// A knight whose feet stand lower than the player's is drawn in front of it, unless it is close
// enough to swing at the player or its figure, rising about its scale (5) from its feet, would
// stand over the player's: then the player, the smaller picture, is drawn over it, so a knight
// coming from below never hides the player it fights, nor a stunned one knocked under it.
TEST_F(EnemyBehaviorTest, AKnightCloseEnoughToSwingOrCoverThePlayerIsDrawnBehindIt) {
    Collider* feet = world.AddComponent<Collider>(player);
    feet->size = {1.2f, 0.8f};
    feet->offset = {0.0f, 0.4f};
    PlacePlayer({0.0f, 0.0f, 0.0f});
    knight->aggroRange = 0.0f;
    const struct {
        glm::vec2 soles;  // the knight's, from the player's
        bool inFront;
    } cases[] = {
        {{0.0f, -1.5f}, false}, {{2.0f, -1.8f}, false}, {{-3.0f, -1.0f}, false},
        {{0.0f, -4.0f}, false}, {{1.4f, -4.5f}, false}, {{0.0f, -5.5f}, true},
        {{3.0f, -4.0f}, true},  {{6.0f, -1.0f}, true},  {{0.0f, 1.0f}, false},
    };
    for (const auto& test : cases) {
        world.GetComponent<Position>(entity)->value = {test.soles.x, test.soles.y + 3.0f, 0.0f};
        Frame();
        EXPECT_EQ(world.GetComponent<Position>(entity)->value.z > 0.0f, test.inFront)
            << test.soles.x << ", " << test.soles.y;
    }
}

struct DamageCase {
    int health;
    float damage;
    int left;
};

TEST_F(EnemyBehaviorTest, AHitTakesItsDamageTruncatedTowardZero) {
    const DamageCase cases[] = {{420, 10.0f, 410}, {420, 0.9f, 420}, {1, 2.9f, -1}};
    for (const DamageCase& test : cases) {
        knight->SetState(EnemyBehavior::Idle);
        knight->health = test.health;
        Hit("PlayerHitbox", test.damage);
        EXPECT_EQ(knight->GetState(), EnemyBehavior::Hurt);
        EXPECT_EQ(knight->health, test.left) << test.damage;
    }
}

TEST_F(EnemyBehaviorTest, OnlyTheExactHitboxNamesHurtAndOnlyTheLightOneSparks) {
    struct NameCase {
        const char* name;
        bool hurts;
        int particles;
    };
    const NameCase cases[] = {{"PlayerHitbox", true, 1},
                              {"PlayerHeavyPunch", true, 0},
                              {"PlayerHitbox (1)", false, 0},
                              {"playerhitbox", false, 0}};
    for (const NameCase& test : cases) {
        knight->SetState(EnemyBehavior::Idle);
        const int before = CountNamed("EnemyHitParticles");
        Hit(test.name, 5.0f);
        EXPECT_EQ(knight->GetState() == EnemyBehavior::Hurt, test.hurts) << test.name;
        EXPECT_EQ(CountNamed("EnemyHitParticles") - before, test.particles) << test.name;
    }
}

TEST_F(EnemyBehaviorTest, SmallHitsStunAndBigOnesKnockBackThenStun) {
    Hit("PlayerHitbox", 10.0f, 1.0f, 2.0f, 0.25f);
    Frame();
    EXPECT_EQ(knight->GetState(), EnemyBehavior::Stun);
    EXPECT_EQ(Velocity(), glm::vec3(0.0f));

    // A second hit adds its impact: 1 + 4 reaches the threshold of 5.
    Hit("PlayerHitbox", 10.0f, 4.0f, 2.0f, 0.25f);
    Frame();
    ASSERT_EQ(knight->GetState(), EnemyBehavior::Knockback);
    Frame();
    // Away from the player (10 units to the right) at distance times "Knockback".
    EXPECT_LT(Velocity().x, 0.0f);
    EXPECT_NEAR(Velocity().x, -20.0f, 1.0f);
    int steps = 0;
    while (knight->GetState() == EnemyBehavior::Knockback && steps < 200) {
        Frame();
        ++steps;
    }
    EXPECT_EQ(knight->GetState(), EnemyBehavior::Stun);
    EXPECT_GE(CountNamed("EnemyKnockbackTrail"), 1);
    // The stun lasts the hurt animation plus the hit's stun time, then the knight is idle.
    while (knight->GetState() == EnemyBehavior::Stun && steps < 400) {
        Frame();
        ++steps;
    }
    EXPECT_NE(knight->GetState(), EnemyBehavior::Stun);

    // The knockback spent the impact gathered before it: the next small hit only stuns.
    Hit("PlayerHitbox", 10.0f, 1.0f, 2.0f, 0.25f);
    Frame();
    EXPECT_EQ(knight->GetState(), EnemyBehavior::Stun) << "a small hit knocked back again";
}

TEST_F(EnemyBehaviorTest, DeathCountsOneKillAndIgnoresLaterHits) {
    Hit("PlayerHitbox", 500.0f, 0.0f, 1.0f);
    Frames(200);
    EXPECT_EQ(knight->GetState(), EnemyBehavior::Death);
    EXPECT_EQ(EnemyCollision::GetKillCount(world), 1);
    EXPECT_TRUE(world.GetComponent<Collider>(entity)->isTrigger);
    EXPECT_EQ(AnimationState(), "die");
    Hit("PlayerHitbox", 5.0f);
    HitBy("Pitfall");
    Frame();
    EXPECT_EQ(knight->GetState(), EnemyBehavior::Death);
    EXPECT_EQ(EnemyCollision::GetKillCount(world), 1);
}

TEST_F(EnemyBehaviorTest, GodModeKillsWithAnyHit) {
    knight->health = 420;
    world.GetComponent<PlayerGodModeIndicator>(player)->Update();  // G is not held: stays off
    HandleKeyEvent(GLFW_KEY_G, GLFW_PRESS, true);
    world.GetComponent<PlayerGodModeIndicator>(player)->Update();
    HandleKeyEvent(GLFW_KEY_G, GLFW_RELEASE, false);
    EndInputFrame();
    ASSERT_TRUE(world.GetComponent<PlayerGodModeIndicator>(player)->IsEnabled());
    Hit("PlayerHitbox", 0.5f);
    EXPECT_EQ(knight->health, 0);
    Frames(200);
    EXPECT_EQ(knight->GetState(), EnemyBehavior::Death);
}

TEST_F(EnemyBehaviorTest, PitsKillOnlyAKnockedOrStunnedKnight) {
    const int states[] = {EnemyBehavior::Idle, EnemyBehavior::Chase, EnemyBehavior::Attack,
                          EnemyBehavior::Stun};
    for (int state : states) {
        knight->SetState(state);
        HitBy("DeepPitfall (3)");
        EXPECT_EQ(knight->GetState() == EnemyBehavior::Death, state == EnemyBehavior::Stun)
            << state;
    }
}

TEST_F(EnemyBehaviorTest, KnightOnThePlayerStandsStillInsteadOfMovingByNaN) {
    PlacePlayer(world.GetComponent<Position>(entity)->value);
    knight->SetState(EnemyBehavior::Chase);
    for (int i = 0; i < 200; ++i) {
        knight->UpdateChase(world.GetComponent<Position>(player));
        const glm::vec3 velocity = Velocity();
        ASSERT_FALSE(std::isnan(velocity.x) || std::isnan(velocity.y) || std::isnan(velocity.z));
        knight->SetState(EnemyBehavior::Chase);
        SetFrameTime(kStep);
    }
}

TEST_F(EnemyBehaviorTest, ADeadPlayerIsLeftAlone) {
    PlayerController* controller = world.AddComponent<PlayerController>(player);
    controller->health = 0;
    controller->SetState(PlayerState::Death);
    PlacePlayer({3.0f, 0.0f, 0.0f});
    knight->SetState(EnemyBehavior::Chase);
    knight->UpdateChase(world.GetComponent<Position>(player));
    EXPECT_EQ(knight->GetState(), EnemyBehavior::Idle);
}

// A world without a player, or whose player lacks its components, or without the kill counter's
// system, runs on with one log line per cause rather than one per frame.
TEST(EnemyBehaviorFaults, MissingPlayerAndCounterAreReportedOnce) {
    SetTimeScale(1.0f);
    World world("No player");
    world.GetSystemManager().AddSystem("BehaviorSystem");
    const Entity entity = world.InstantiateArchetype("MeleeEnemy");
    EnemyBehavior* knight = world.GetComponent<EnemyBehavior>(entity);
    ASSERT_NE(knight, nullptr);
    TakeLogText();
    for (int i = 0; i < 10; ++i) {
        SetFrameTime(1.0f / 64.0f);
        world.Update();
    }
    std::string log = TakeLogText();
    std::size_t lines = 0;
    for (std::size_t at = log.find("There is no player"); at != std::string::npos;
         at = log.find("There is no player", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << log;
    EXPECT_EQ(log.find("invalid Entity"), std::string::npos) << log;

    // A player with a name and nothing else.
    const Entity player = world.CreateEntity();
    world.SetEntityName(player, "Player");
    knight->SetState(EnemyBehavior::Chase);
    knight->SetState(EnemyBehavior::Hurt);
    world.Update();
    world.AddComponent<Position>(player)->value = {1.0f, 0.0f, 0.0f};
    knight->health = 0;
    knight->SetState(EnemyBehavior::Hurt);  // no god-mode switch on this player: plain damage
    for (int i = 0; i < 200; ++i) world.Update();
    EXPECT_EQ(knight->GetState(), EnemyBehavior::Death);
    log = TakeLogText();
    EXPECT_NE(log.find("No EnemyCollision system"), std::string::npos) << log;
}

// The shared enemy level, its player standing at the origin: every knight that takes up the chase
// closes in on the player or swings at it within ten seconds of play, with the props in the way or
// not. None wanders off or stands still far from the player (a knight may still wait behind
// another that is in its way: its distance fell on its way there).
TEST(KnightCrowd, EveryChasingKnightClosesInOrSwings) {
    constexpr float kStep = 1.0f / 60.0f;
    constexpr float kClosingIn = 1.0f;
    for (bool props : {false, true}) {
        SCOPED_TRACE(props ? "props in the way" : "no props");
        std::srand(1);  // the knights' first targets as in a fresh process
        EnemyLevelScene level(true, props);
        World& world = level.world;
        const glm::vec3 player = world.GetComponent<Position>(level.player)->value;
        const auto distance = [&](Entity knight) {
            return glm::distance(world.GetComponent<Position>(knight)->value, player);
        };
        std::map<Entity, float> chaseStart;
        std::set<Entity> swung;
        for (int frame = 0; frame < 10 * 60; ++frame) {
            level.Step(kStep);
            for (Entity knight : level.knights) {
                const int state = world.GetComponent<EnemyBehavior>(knight)->GetState();
                if (state == EnemyBehavior::Chase) chaseStart.emplace(knight, distance(knight));
                if (state == EnemyBehavior::Attack) swung.insert(knight);
            }
        }
        EXPECT_GE(chaseStart.size(), 30u) << "the knights near the player did not chase";
        std::string standing;
        for (const auto& [knight, from] : chaseStart) {
            const auto* behavior = world.GetComponent<EnemyBehavior>(knight);
            if (behavior->GetState() != EnemyBehavior::Chase || swung.count(knight) != 0) continue;
            if (distance(knight) > from - kClosingIn) {
                standing += " " + world.GetEntityName(knight) + " (" + std::to_string(from) +
                            " to " + std::to_string(distance(knight)) + ")";
            }
        }
        EXPECT_EQ(standing, "") << "knights that neither closed in nor swung";
    }
}

// The footstep loop of a chasing knight stops whenever the knight leaves: by death, by its
// entity's removal and by the world's unloading.
class KnightFootsteps : public EnemyFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Audio::Init(AudioStudio::OutputMode::Null));
        EnemyFixture::SetUp();
        PlacePlayer({10.0f, 0.0f, 0.0f});
        entity = world.InstantiateArchetype("MeleeEnemy");
        knight = world.GetComponent<EnemyBehavior>(entity);
        key = "event:/SFX/Enemy/Knight/Movement" + std::to_string(entity.GetID());
        Frame();
        ASSERT_EQ(knight->GetState(), EnemyBehavior::Chase);
    }
    void TearDown() override {
        EnemyFixture::TearDown();
        Audio::Shutdown();
    }

    Entity entity;
    EnemyBehavior* knight = nullptr;
    std::string key;
};

TEST_F(KnightFootsteps, PlayWhileChasing) {
    EXPECT_TRUE(Audio::StopSound(key));
}

TEST_F(KnightFootsteps, StopAtDeath) {
    knight->SetState(EnemyBehavior::Death);
    EXPECT_FALSE(Audio::StopSound(key));
}

TEST_F(KnightFootsteps, StopWhenTheEntityIsDestroyed) {
    world.DestroyEntity(entity);
    Frame();
    EXPECT_FALSE(Audio::StopSound(key));
}

TEST_F(KnightFootsteps, StopWhenTheWorldUnloads) {
    world.GetSystemManager().ExitAll();
    EXPECT_FALSE(Audio::StopSound(key));
}

TEST_F(KnightFootsteps, StopWhenThePlayerVanishesMidChase) {
    world.DestroyEntity(player);
    Frames(2);
    EXPECT_EQ(knight->GetState(), EnemyBehavior::Idle);
    EXPECT_FALSE(Audio::StopSound(key));
}

}  // namespace

namespace {

// An asset tree whose stun marker has no Follower and which lacks the shadow and the walk dust:
// the marker is removed rather than left behind, and each missing archetype is reported once,
// not every frame.
TEST(EnemyBehaviorAssets, BrokenCompanionArchetypesAreDroppedAndReportedOnce) {
    // The knight's skeleton is the shipped one: first asked for inside the broken tree, it would be
    // missing for every later test of the program.
    AnimationManager::GetAnimation("MeleeEnemy");
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.Path() / "assets" / "Archetype");
    std::filesystem::copy_file("assets/Archetype/EnemyHitParticles.arch",
                               folder.Path() / "assets" / "Archetype" / "SpiralStun_Enemy.arch");
    ScopedWorkingDirectory inside(folder.Path());
    SetTimeScale(1.0f);
    World world("Broken assets");
    world.GetSystemManager().AddSystem("BehaviorSystem");
    const Entity player = world.CreateEntity();
    world.SetEntityName(player, "Player");
    world.AddComponent<Position>(player)->value = {10.0f, 0.0f, 0.0f};
    const Entity entity = world.CreateEntity();
    EnemyBehavior* knight = world.AddComponent<EnemyBehavior>(entity);
    TakeLogText();
    knight->Start();
    for (int i = 0; i < 30; ++i) {
        SetFrameTime(1.0f / 64.0f);
        world.Update();
    }
    EXPECT_EQ(knight->GetState(), EnemyBehavior::Chase);
    EXPECT_FALSE(world.GetEntityByName("SpiralStun_Enemy").IsValid());
    const std::string log = TakeLogText();
    EXPECT_NE(log.find("SpiralStun_Enemy has no Follower"), std::string::npos) << log;
    const std::string missingDust = "Could not find file of PlayerWalkParticles";
    EXPECT_NE(log.find(missingDust), std::string::npos) << log;
    EXPECT_EQ(log.find(missingDust), log.rfind(missingDust)) << log;
}

}  // namespace
