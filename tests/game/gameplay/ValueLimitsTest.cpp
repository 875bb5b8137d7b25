#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "game/gameplay/Destructible.h"
#include "game/gameplay/DoorBehavior.h"
#include "game/gameplay/Follower.h"
#include "game/gameplay/ObeliskBehavior.h"
#include "game/gameplay/PlayerAttack.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ValueLimits.h"
#include "game/ui/ShakeBehavior.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();
// The largest a float property can be given; a double property is given 1e300.
constexpr double FloatLimit = 3e38;

TEST(ValueLimitsTest, AValueIsKeptWithinItsBoundsAndWhatIsChangedIsSaid) {
    const struct {
        double value;
        double expected;
        const char* said;  // null when nothing is said
    } cases[] = {
        {2.5, 2.5, nullptr},
        {-10000.0, -10000.0, nullptr},
        {NaN, 60.0, R"(Door: "Teleport Distance" nan is not a number; it is 60.)"},
        {1e300, 10000.0,
         R"(Door: "Teleport Distance" 1e+300 is out of range; it is held at 10000.)"},
        {-Infinity, -10000.0,
         R"(Door: "Teleport Distance" -inf is out of range; it is held at -10000.)"},
    };
    TakeLogText();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        EXPECT_EQ(LimitedValue(test.value, 60.0, kAnyLength, "Door", Quoted("Teleport Distance")),
                  test.expected);
        const std::string log = TakeLogText();
        if (test.said == nullptr) {
            EXPECT_EQ(log, "");
        } else {
            EXPECT_NE(log.find(test.said), std::string::npos) << log;
        }
    }
    EXPECT_EQ(LimitedValue(glm::vec2(-1.0f, 3.0f), glm::vec2(0.0f), kSizeLength, "Player",
                           Quoted("Attack Size")),
              glm::vec2(0.0f, 3.0f));
    EXPECT_NE(TakeLogText().find(R"(Player: "Attack Size" x -1 is out of range; it is held at 0.)"),
              std::string::npos);
}

// A world run frame by frame as the game runs it, with the shipped archetypes: a "Player" with a
// box, and whatever a case puts beside it.
struct Scene {
    static constexpr float kStep = 1.0f / 64.0f;

    Scene() {
        SetTimeScale(1.0f);
        for (const char* system : {"BehaviorSystem", "EnemyCollision", "PlayerCollision"}) {
            world.GetSystemManager().AddSystem(system);
        }
        player = world.CreateEntity();
        world.SetEntityName(player, "Player");
        world.AddComponent<Position>(player)->value = {3.0f, 0.0f, 0.0f};
        world.AddComponent<Collider>(player)->size = {1.0f, 1.0f};
    }
    ~Scene() {
        world.GetSystemManager().ExitAll();
        SetFrameTime(0.0f);
    }

    // Runs the frames, failing at the first that leaves a position that is no number.
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            SetFrameTime(kStep);
            world.Update();
            for (Entity entity : world.GetEntityManager().GetEntityList().GetEntities()) {
                const Position* position = world.GetComponent<Position>(entity);
                if (position == nullptr) continue;
                ASSERT_TRUE(std::isfinite(position->value.x) && std::isfinite(position->value.y))
                    << world.GetEntityName(entity) << " at (" << position->value.x << ", "
                    << position->value.y << ") in frame " << frame;
            }
        }
    }

    World world{"Limits"};
    Entity player;
};

// The float a float property is given for the value: what a file's number becomes when read.
float AsFloat(double value) {
    return std::isfinite(value) && std::fabs(value) > FloatLimit ? static_cast<float>(FloatLimit)
                                                                 : static_cast<float>(value);
}

std::string ValueText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A property set from a file: each case places its entity, gives the property the value, starts
// the behaviour up as a load does, and sets it to work. Its line names the entity (returned) and
// the property.
struct PropertyCase {
    const char* property;
    bool isDouble;
    std::function<std::string(World&, Entity player, double value)> build;
};

// A fog door where the player stands, as the shipped one is made.
DoorBehavior* AddDoor(World& world) {
    const Entity entity = world.CreateEntity();
    world.SetEntityName(entity, "Door");
    world.AddComponent<Position>(entity)->value = {3.0f, 0.0f, 0.0f};
    Collider* box = world.AddComponent<Collider>(entity);
    box->size = {1.8f, 3.5f};
    box->isTrigger = true;
    return world.AddComponent<DoorBehavior>(entity);
}

// The player passes the door once it has been away from it for a frame.
void PassDoor(World& world, DoorBehavior* door, Entity player) {
    for (int frame = 0; frame < 3; ++frame) {
        SetFrameTime(1.0f / 64.0f);
        world.Update();
    }
    door->OnCollisionStay(player);
}

std::string DoorCase(World& world, Entity player, double value, double DoorBehavior::*property) {
    DoorBehavior* door = AddDoor(world);
    door->*property = value;
    door->Init();
    PassDoor(world, door, player);
    return world.GetEntityName(door->GetOwner());
}

std::string ObeliskCase(World& world, double value, bool speed) {
    const Entity entity = world.InstantiateArchetype("Obelisk");
    ObeliskBehavior* obelisk = world.GetComponent<ObeliskBehavior>(entity);
    obelisk->cooldownTime = 0.0f;
    if (speed) {
        obelisk->bulletSpeed = AsFloat(value);
    } else {
        obelisk->shootingOffset = glm::vec2(AsFloat(value));
    }
    obelisk->Init();
    return world.GetEntityName(entity);
}

std::string AttackCase(World& world, double value, bool size) {
    const Entity swinger = world.InstantiateArchetype("Player");
    PlayerAttack* attack = world.GetComponent<PlayerAttack>(swinger);
    if (size) {
        attack->lightAttackData.attackSize = glm::vec2(AsFloat(value));
    } else {
        attack->lightAttackData.knockback = AsFloat(value);
    }
    attack->Init();
    attack->StartAttack(PlayerAttack::Light);
    return world.GetEntityName(swinger);
}

std::string FollowerCase(World& world, double value) {
    const Entity entity = world.CreateEntity();
    world.SetEntityName(entity, "Shadow");
    world.AddComponent<Position>(entity);
    Follower* follower = world.AddComponent<Follower>(entity);
    follower->target = "Player";
    follower->offset = glm::vec2(AsFloat(value));
    follower->Init();
    return "Shadow";
}

std::string PropCase(World& world, double value, float Destructible::*property) {
    const Entity entity = world.InstantiateArchetype("Crate");
    Destructible* prop = world.GetComponent<Destructible>(entity);
    prop->*property = AsFloat(value);
    prop->Init();
    Entity blow = world.CreateEntity();
    world.SetEntityName(blow, "PlayerHitbox");
    prop->OnCollisionEnter(blow);
    return world.GetEntityName(entity);
}

std::string CameraShakeCase(World& world, Entity player, double value,
                            float PlayerController::*property) {
    const Entity camera = world.CreateEntity();
    world.SetEntityName(camera, "Camera");
    world.AddComponent<Position>(camera);
    world.AddComponent<Camera>(camera);
    world.AddComponent<ShakeBehavior>(camera);
    PlayerController* controller = world.AddComponent<PlayerController>(player);
    controller->*property = AsFloat(value);
    controller->Init();
    controller->SetState(PlayerState::Hurt);
    return "Player";
}

// Every value of a file that places, sizes or moves a body, at each value no body can use: the
// line names it, and no body is ever at no number.
TEST(WorldValueLimitsTest, EveryValueThatMovesOrSizesABodyIsKeptToOneItCanUse) {
    const PropertyCase cases[] = {
        {"\"Teleport Distance\"", true,
         [](World& w, Entity p, double v) {
             return DoorCase(w, p, v, &DoorBehavior::teleportDistance);
         }},
        {"\"Camera Teleport Distance\"", true,
         [](World& w, Entity p, double v) {
             const Entity camera = w.CreateEntity();
             w.SetEntityName(camera, "Camera");
             w.AddComponent<Position>(camera);
             return DoorCase(w, p, v, &DoorBehavior::cameraTeleportDistance);
         }},
        {"\"Interior Y Displacement\"", false,
         [](World& w, Entity, double v) {
             DoorBehavior* door = AddDoor(w);
             door->interior = true;
             door->interiorYDisplacement = AsFloat(v);
             door->Init();
             return w.GetEntityName(door->GetOwner());
         }},
        {"\"Bullet Speed\"", false,
         [](World& w, Entity, double v) { return ObeliskCase(w, v, true); }},
        {"\"Shooting Offset\" x", false,
         [](World& w, Entity, double v) { return ObeliskCase(w, v, false); }},
        {"\"Light Attack Data\" \"Attack Size\" x", false,
         [](World& w, Entity, double v) { return AttackCase(w, v, true); }},
        {"\"Light Attack Data\" \"Knockback\"", false,
         [](World& w, Entity, double v) { return AttackCase(w, v, false); }},
        {"\"Offset\" x", false, [](World& w, Entity, double v) { return FollowerCase(w, v); }},
        {"\"Shake Amount\"", false,
         [](World& w, Entity, double v) { return PropCase(w, v, &Destructible::shakeAmount); }},
        {"\"Shake Speed\"", false,
         [](World& w, Entity, double v) { return PropCase(w, v, &Destructible::shakeSpeed); }},
        {"\"Camera Shake Amount\"", false,
         [](World& w, Entity p, double v) {
             return CameraShakeCase(w, p, v, &PlayerController::cameraShakeAmount);
         }},
        {"\"Camera Shake Intensity\"", false,
         [](World& w, Entity p, double v) {
             return CameraShakeCase(w, p, v, &PlayerController::cameraShakeIntensity);
         }},
    };
    // Below zero means nothing for a size or a shot's speed; everything else takes any sign.
    const auto meaningless = [](const std::string& property) {
        return property.find("Attack Size") != std::string::npos ||
               property.find("Bullet Speed") != std::string::npos;
    };
    for (const PropertyCase& test : cases) {
        for (double value : {NaN, Infinity, -Infinity, 1e300, -5.0}) {
            if (value == -5.0 && !meaningless(test.property)) continue;
            const double given = test.isDouble ? value : AsFloat(value);
            SCOPED_TRACE(std::string(test.property) + " at " + ValueText(given));
            Scene scene;
            TakeLogText();
            const std::string entity = test.build(scene.world, scene.player, value);
            const std::string said = entity + ": " + test.property + " " + ValueText(given) + " ";
            const std::string log = TakeLogText();
            EXPECT_NE(log.find(said), std::string::npos) << log;
            scene.Frames(40);
            EXPECT_EQ(TakeLogText().find(test.property), std::string::npos) << "said once";
        }
    }
}

}  // namespace

namespace {

Entity AddWall(World& world, float x, float width) {
    const Entity wall = world.CreateEntity();
    world.SetEntityName(wall, "Wall");
    world.AddComponent<Position>(wall)->value = {x, 0.0f, 0.0f};
    world.AddComponent<Collider>(wall)->size = {width, 4.0f};
    return wall;
}

// A door whose pass leads into a wall sets the player at the nearest spot on the way back to the
// door that no wall holds, touching the wall at most; the first such pass of a world is said.
TEST(DoorLandingTest, APassNeverSetsThePlayerInsideAWall) {
    const struct {
        const char* name;
        double distance;
        std::vector<std::pair<float, float>> walls;  // centre x and width
        float landing;
    } cases[] = {
        {"free", 10.0, {}, 13.0f},
        {"into a wall", 10.0, {{13.0f, 2.0f}}, 11.5f},
        {"into two walls back to back", 10.0, {{13.0f, 2.0f}, {11.0f, 2.0f}}, 9.5f},
        {"walls all the way back", 10.0, {{13.25f, 19.5f}}, 3.0f},
        {"only touching a wall", 10.0, {{14.5f, 2.0f}}, 13.0f},
        {"backwards into a wall", -10.0, {{-7.0f, 2.0f}}, -5.5f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Scene scene;
        World& world = scene.world;
        for (const auto& [x, width] : test.walls) AddWall(world, x, width);
        DoorBehavior* door = AddDoor(world);
        door->teleportDistance = test.distance;
        TakeLogText();
        PassDoor(world, door, scene.player);
        scene.Frames(2);
        EXPECT_FLOAT_EQ(world.GetComponent<Position>(scene.player)->value.x, test.landing);
        const std::string log = TakeLogText();
        const std::string said = "the pass leads into a wall";
        EXPECT_EQ(log.find(said) != std::string::npos, test.landing != 13.0f) << log;
        EXPECT_EQ(log.find(said), log.rfind(said)) << log;
    }
}

}  // namespace
