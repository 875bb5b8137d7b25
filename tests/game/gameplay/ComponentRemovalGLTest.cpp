#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Renderer.h"
#include "game/gameplay/DoorBehavior.h"
#include "game/gameplay/Hazard.h"
#include "game/gameplay/PlayerHitboxInfo.h"
#include "game/ui/IntroManager.h"
#include "support/GraphicsTestEnvironment.h"

// A designer may remove any component of a running entity in the properties window, and add it
// back from its Add Component menu. Every behaviour that works with components of its own entity
// (or of an entity it finds) must survive both: no component is reached after its removal, and
// the behaviour takes the component up again once it is back. The sanitizer build turns a stale
// pointer into a failure here.
namespace {

constexpr float kStep = 1.0f / 64.0f;

// How to make the entity whose components are removed, in a world that already has the player.
struct Subject {
    const char* name;
    std::function<Entity(World&)> make;
};

Entity FromArchetype(World& world, const char* archetype, glm::vec3 at) {
    const Entity entity = world.InstantiateArchetype(archetype);
    if (Position* position = world.GetComponent<Position>(entity)) position->value = at;
    return entity;
}

Entity MakeDoor(World& world, bool interior) {
    const Entity door = world.CreateEntity();
    world.SetEntityName(door, interior ? "StoneDoor" : "FogDoor");
    world.AddComponent<Position>(door)->value = {3.0f, 0.0f, 0.0f};
    world.AddComponent<Collider>(door);
    world.AddComponent<Renderer>(door);
    DoorBehavior* behavior = world.AddComponent<DoorBehavior>(door);
    behavior->interior = interior;
    behavior->interiorYDisplacement = 4.0f;
    behavior->transitionLength = 0.1f;
    behavior->Start();
    return door;
}

// The removals land on a logo, which the intro finds by name.
Entity MakeIntro(World& world) {
    const Entity logo = world.CreateEntity();
    world.SetEntityName(logo, "Logo");
    world.AddComponent<Renderer>(logo);
    const Entity intro = world.CreateEntity();
    IntroManager* manager = world.AddComponent<IntroManager>(intro);
    manager->northwickLogoName = "Logo";
    manager->Init();
    return logo;
}

const std::vector<Subject>& Subjects() {
    static const std::vector<Subject> subjects{
        {"Player", [](World& world) { return world.GetEntityByName("Player"); }},
        {"Obelisk",
         [](World& world) {
             return FromArchetype(world, "Obelisk", {4, 0, 0});
         }},
        {"MeleeEnemy",
         [](World& world) {
             return FromArchetype(world, "MeleeEnemy", {3, 0, 0});
         }},
        {"CaptainEnemy",
         [](World& world) {
             return FromArchetype(world, "CaptainEnemy", {4, 0, 0});
         }},
        {"Crate",
         [](World& world) {
             return FromArchetype(world, "Crate", {2, 0, 0});
         }},
        {"PlayerHealthBar",
         [](World& world) {
             return FromArchetype(world, "PlayerHealthBar", {0, 0, 0});
         }},
        {"ResumeButton",
         [](World& world) {
             return FromArchetype(world, "ResumeButton", {0, 0, 0});
         }},
        {"Hazard",
         [](World& world) {
             const Entity hazard = world.CreateEntity();
             world.AddComponent<Hazard>(hazard);
             return hazard;
         }},
        {"Fog door", [](World& world) { return MakeDoor(world, false); }},
        {"Stone door", [](World& world) { return MakeDoor(world, true); }},
        {"Intro logo", MakeIntro},
    };
    return subjects;
}

// One world per removal: the player from its archetype, the subject near it, and the systems of a
// level that drive behaviours. Every frame the subject is struck by the player's attack and the
// player by an enemy's, so the hurt, knockback, shake and death paths run as well.
class Removal {
public:
    explicit Removal(const Subject& subject) {
        world.GetSystemManager().AddSystem("BehaviorSystem");
        world.GetSystemManager().AddSystem("CollisionSystem");
        world.GetSystemManager().AddSystem("EnemyCollision");
        player = world.InstantiateArchetype("Player");
        world.SetEntityName(player, "Player");
        entity = subject.make(world);
        playerHit = MakeStrike("PlayerHitbox");
        enemyHit = MakeStrike("EnemyAttack");
    }

    std::vector<std::string> ComponentNames() {
        std::vector<std::string> names;
        for (rttr::variant* value : world.GetComponentManager().GetComponents(entity)) {
            names.push_back(value->get_type().get_raw_type().get_name().to_string());
        }
        return names;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            SetFrameTime(kStep);
            if (i % 8 == 0) Strike();
            world.Update();
            EndInputFrame();
        }
    }

    bool Exists(Entity which) const {
        return world.GetEntityManager().GetEntityList().GetEntities().count(which) != 0;
    }
    bool Exists() const { return Exists(entity); }

    World world{"Removal"};
    Entity player;
    Entity entity;
    Entity playerHit;
    Entity enemyHit;

private:
    Entity MakeStrike(const char* name) {
        const Entity strike = world.CreateEntity();
        world.SetEntityName(strike, name);
        world.AddComponent<PlayerHitboxInfo>(strike)->data.damage = 10.0f;
        return strike;
    }

    // The contacts are given straight to the behaviours, as the collision step gives them.
    void Strike() {
        Touch(entity, playerHit);
        Touch(player, enemyHit);
    }
    void Touch(Entity target, Entity other) {
        if (!Exists(target)) return;
        for (Behavior* behavior :
             world.GetComponentManager().GetDerivedComponents<Behavior>(target)) {
            behavior->OnCollisionEnter(other);
        }
    }
};

// The shipped archetypes load their textures, hence a GL context. A world change (the player's
// death leads to the game-over world) is refused, so that each run keeps its world to the end.
class ComponentRemovalGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        SetTimeScale(1.0f);
        savedLoader = GetWorldHooks().load;
        GetWorldHooks().load = [](World&, const std::string&, std::string& reason) {
            reason = "kept for the test";
            return false;
        };
    }
    void TearDown() override {
        GetWorldHooks().load = savedLoader;
        TakeLogText();
    }

    std::function<bool(World&, const std::string&, std::string&)> savedLoader;
};

TEST_F(ComponentRemovalGLTest, EveryComponentRemovedInPlayAndAddedBackIsSafe) {
    for (const Subject& subject : Subjects()) {
        const std::vector<std::string> names = Removal(subject).ComponentNames();
        ASSERT_FALSE(names.empty()) << subject.name;
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(subject.name) + " without " + name);
            Removal run(subject);
            run.Frames(10);
            if (!run.Exists()) continue;
            // The properties window's own calls: its header's close button, then Add Component.
            run.world.GetComponentManager().RemoveComponent(name, run.entity);
            run.Frames(40);
            if (!run.Exists()) continue;
            ASSERT_NE(
                run.world.GetComponentManager().AddComponent(name, run.entity, &run.world, true),
                nullptr);
            run.Frames(40);
        }
    }
}

// The entity others point at goes as a whole: the knight, the captain and the obelisk look the
// player up by name, so they wait and take up a new player; the player's health bar goes blank.
TEST_F(ComponentRemovalGLTest, ThePlayerDeletedInPlayLeavesItsHuntersWaitingForANewOne) {
    Removal run(Subjects().front());
    for (const char* hunter : {"MeleeEnemy", "CaptainEnemy", "Obelisk", "PlayerHealthBar"}) {
        FromArchetype(run.world, hunter, {3, 0, 0});
    }
    run.Frames(20);
    run.world.DestroyEntity(run.player);
    run.Frames(40);
    EXPECT_FALSE(run.Exists(run.player));
    const Entity newcomer = run.world.InstantiateArchetype("Player");
    run.world.SetEntityName(newcomer, "Player");
    run.Frames(40);
    EXPECT_TRUE(run.Exists(newcomer));
}

}  // namespace
