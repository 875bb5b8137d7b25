/*
 * Checks each warning the program adds about bad data by running the case in a fresh world. Each
 * world has the behaviour system, is stepped 200 frames of 1/64 s with standard error captured,
 * and the exact line must appear once. Small helpers build each situation: followers of a bad
 * target, too many or too busy particle emitters, obelisks firing what they cannot or firing too
 * much, an out-of-range door distance, malformed archetype files, bad knight speeds, a runaway
 * velocity and a kill with no system to count it. Repeated Init calls and 200 frames of play are
 * what show that each warning is said only once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Archetype.h"
#include "engine/core/FrameTime.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/ParticleLimits.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemComponent.h"
#include "game/gameplay/DoorBehavior.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/Follower.h"
#include "game/gameplay/ObeliskBehavior.h"
#include "game/gameplay/ObeliskShot.h"
#include "game/gameplay/Velocity.h"
#include "support/TemporaryFolder.h"
#include "support/TextFiles.h"

namespace {

Entity Named(World& world, const std::string& name) {
    const Entity entity = world.CreateEntity();
    world.SetEntityName(entity, name);
    // Every entity a helper makes carries a Position, including the player that the obelisks and
    // knights aim at.
    world.AddComponent<Position>(entity);
    return entity;
}

void Follow(World& world, const std::string& target) {
    const Entity entity = Named(world, "Shadow");
    Follower* follower = world.AddComponent<Follower>(entity);
    follower->target = target;
    follower->SetOwner(entity, &world);
    // A loaded entity's Init runs more than once.
    follower->Init();
    // Init is called twice on purpose, so the warning must not be repeated when Init runs again.
    follower->Init();
}

void AddEmitters(World& world, std::size_t count, float burst) {
    world.GetSystemManager().AddSystem<ParticleSystem>();
    for (std::size_t i = 0; i < count; ++i) {
        const Entity entity = Named(world, "Emitter" + std::to_string(i));
        ParticleSystemComponent* emitter = world.AddComponent<ParticleSystemComponent>(entity);
        emitter->emissionCount = burst;
        // A lifetime of 10 s is longer than the whole run of 200 / 64 = 3.125 s, so no particle
        // expires and the count only grows.
        emitter->lifetimeMin = emitter->lifetimeMax = 10.0;
    }
}

Entity AddObelisk(World& world, const std::string& name, const std::string& bullet) {
    const Entity entity = world.CreateEntity();
    world.SetEntityName(entity, name);
    ObeliskBehavior* obelisk = world.AddComponent<ObeliskBehavior>(entity);
    obelisk->bulletArchetypeName = bullet;
    // With no cooldown, the obelisk fires every second frame, which reaches refusals and the shot
    // cap quickly.
    obelisk->cooldownTime = 0.0f;
    world.AddComponent<Position>(entity)->value = {1.0f, 0.0f, 0.0f};
    obelisk->Start();
    return entity;
}

void ReadArchetype(const std::string& members) {
    TemporaryFolder folder;
    // The archetype always claims two components, whatever members the case appends.
    WriteText(folder.File("Hand.arch"),
              R"({"value0": {"Archetype Name": "Hand", "Component Count": 2, )" + members + "}}");
    Archetype archetype;
    LoadFromFile(folder.File("Hand.arch"), archetype);
}

void KnightOfSpeed(World& world, float speed) {
    Named(world, "Player");
    EnemyBehavior* knight = world.AddComponent<EnemyBehavior>(Named(world, "Knight"));
    // As loaded: the speed read from the world, then the behaviour set up.
    knight->moveSpeed = speed;
    knight->Init();
}

void SendOffToNowhere(World& world) {
    world.GetSystemManager().AddSystem("PlayerCollision");
    // An infinite x velocity would move the body to no number on the first step.
    world.AddComponent<Velocity>(Named(world, "Runaway"))->value = {INFINITY, 0.0f, 0.0f};
}

void ManyObelisks(World& world) {
    Named(world, "Player");
    // The loop runs kMaxLive + 1 times, Tower0 to Tower64, one obelisk more than the shots a world
    // keeps alive, so Tower64 is named in the line.
    for (std::size_t i = 0; i <= ObeliskShot::kMaxLive; ++i) {
        AddObelisk(world, "Tower" + std::to_string(i), "ObeliskBullet");
    }
}

void DoorFarAway(World& world) {
    DoorBehavior* door = world.AddComponent<DoorBehavior>(Named(world, "Door"));
    // 1e300 is far beyond the 10000 the distance is held to.
    door->teleportDistance = 1e300;
    door->Init();
}

void KillKnight(World& world) {
    world.GetComponent<Position>(Named(world, "Player"))->value = {1.0f, 0.0f, 0.0f};
    const Entity entity = Named(world, "Knight");
    EnemyBehavior* knight = world.AddComponent<EnemyBehavior>(entity);
    knight->Start();
    knight->health = 0;
    // Zero health in the Hurt state leads to the knight's death on a later update, and this world
    // has no EnemyCollision system.
    knight->SetState(EnemyBehavior::Hurt);
}

// The game's log is silent, so each warning the program adds about the data it is given reaches
// standard error: once however long the world runs, naming the entity and the value at fault.
TEST(OwnWarningsGameFormTest, EachWarningIsSaidOnceOnStandardError) {
    struct Case {
        const char* name;
        std::function<void(World&)> build;
        std::string said;
    };
    const Case cases[] = {
        {"follower of no entity", [](World& world) { Follow(world, "Nobody"); },
         R"(Shadow: the Follower's "Target" "Nobody" names no entity; the entity stays where it is)"},
        {"follower of itself", [](World& world) { Follow(world, "Shadow"); },
         R"(Shadow: the Follower's "Target" "Shadow" is its own name; the entity stays where it is)"},
        {"too many emitters",
         [](World& world) { AddEmitters(world, ParticleLimits::kMaxEmitters + 2, 1.0f); },
         "World Case: more than 1024 particle emitters; those from Emitter1024 on stand still and "
         "draw nothing"},
        {"a burst cut short", [](World& world) { AddEmitters(world, 1, 1e6f); },
         "World Case: particles of Emitter0 are cut short: a world keeps at most 8192 alive, and "
         "an emitter adds at most 512 a frame"},
        {"a behaviour without the component it needs",
         [](World& world) {
             Named(world, "Player");
             // The designer took its Animation away while the level ran.
             world.RemoveComponent<Animation>(AddObelisk(world, "Standing Stone", "ObeliskBullet"));
         },
         "ObeliskBehavior of Standing Stone has no Animation: what needs it is skipped until one "
         "is added"},
        {"an obelisk firing obelisks",
         [](World& world) {
             Named(world, "Player");
             AddObelisk(world, "Tower", "Obelisk");
         },
         R"(Tower: "Bullet Archetype Name" Obelisk holds an ObeliskBehavior; it is not fired.)"},
        {"an obelisk firing players",
         [](World& world) {
             Named(world, "Player");
             AddObelisk(world, "Tower", "Player");
         },
         R"(Tower: "Bullet Archetype Name" Player holds a PlayerController; it is not fired.)"},
        {"an obelisk firing no archetype",
         [](World& world) {
             Named(world, "Player");
             AddObelisk(world, "Tower", "NoSuchBullet");
         },
         R"(Tower: "Bullet Archetype Name" NoSuchBullet names no archetype; it is not fired.)"},
        {"too many shots alive", ManyObelisks,
         "World Case: 64 obelisk shots are alive, the most a world keeps; Tower64 and every "
         "other "
         "obelisk hold their fire until one goes"},
        {"a distance beyond any level", DoorFarAway,
         R"(Door: "Teleport Distance" 1e+300 is out of range; it is held at 10000.)"},
        {"an archetype component of no known type",
         [](World&) { ReadArchetype(R"("value0": {"type": "Gone"})"); },
         R"(Archetype Hand: dropped a component of type "Gone", which cannot be created)"},
        {"an archetype's count that lies",
         [](World&) { ReadArchetype(R"("value0": {"type": "Position"})"); },
         R"(Archetype Hand: "Component Count" is 2 but 1 components follow)"},
        {"a speed that is no number", [](World& world) { KnightOfSpeed(world, NAN); },
         R"(Knight: "Move Speed" nan is not a number; it moves at 2.)"},
        {"a speed beyond any body's", [](World& world) { KnightOfSpeed(world, 1e30f); },
         R"(Knight: "Move Speed" 1e+30 is out of range; it moves at 1000.)"},
        {"a speed away from the player", [](World& world) { KnightOfSpeed(world, -4.0f); },
         R"(Knight: "Move Speed" -4 would never bring it to the player; it moves at 2.)"},
        {"a velocity that moves a body to no number", SendOffToNowhere,
         "Runaway: the velocity (inf, 0) would move it to no number; it stays where it is."},
        {"a kill with no one to count it", KillKnight,
         "No EnemyCollision system in the world: the death of Knight is not counted"},
    };
    for (const Case& test : cases) {
        SetTimeScale(1.0f);
        // A world named "Case" is the one world-level lines call "World Case".
        World world("Case");
        world.GetSystemManager().AddSystem("BehaviorSystem");
        testing::internal::CaptureStderr();
        test.build(world);
        // 200 frames give once-only warnings many chances to repeat.
        for (int frame = 0; frame < 200; ++frame) {
            SetFrameTime(1.0f / 64.0f);
            world.Update();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        // Counting the line with its newline means it must stand whole and appear exactly once.
        EXPECT_EQ(CountOf(said, test.said + "\n"), 1) << test.name << ":\n" << said;
    }
    // Leaves no 1/64 s frame length set for tests that run afterwards.
    SetFrameTime(0.0f);
}

}  // namespace
