#include <gtest/gtest.h>

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "game/gameplay/AttackOrigin.h"
#include "game/gameplay/Destructible.h"
#include "game/gameplay/Velocity.h"

namespace {

// A wall two units thick along x = 0, an attacker's feet box at (-3, 0), and whatever else a case
// puts between the attacker and its victim.
class AttackOriginTest : public ::testing::Test {
protected:
    void SetUp() override {
        Box("Wall", {0.0f, 0.0f}, {2.0f, 20.0f});
        attacker = Box("Attacker", {-3.0f, 0.0f}, {1.0f, 1.0f});
        world.AddComponent<Velocity>(attacker);
    }

    Entity Box(const char* name, glm::vec2 at, glm::vec2 size, bool trigger = false) {
        const Entity entity = world.CreateEntity();
        world.SetEntityName(entity, name);
        world.AddComponent<Position>(entity)->value = {at, 0.0f};
        Collider* collider = world.AddComponent<Collider>(entity);
        collider->size = size;
        collider->isTrigger = trigger;
        return entity;
    }

    // A swing made by the attacker, as an enemy's or the player's attack makes it.
    Entity Swing() {
        const Entity swing = world.CreateEntity();
        world.SetEntityName(swing, "EnemyAttack");
        AttackOrigin::Mark(world, swing, attacker);
        return swing;
    }

    World world{"Walls"};
    Entity attacker;
};

TEST_F(AttackOriginTest, AHitReachesOnlyWhatNoWallHides) {
    const struct {
        const char* what;
        glm::vec2 victimAt;
        glm::vec2 victimSize;
        bool reaches;
    } cases[] = {
        {"on the attacker's side", {-1.5f, 0.0f}, {1.0f, 1.0f}, true},
        {"behind the wall", {2.0f, 0.0f}, {1.0f, 1.0f}, false},
        {"touching the wall's far side", {1.5f, 0.0f}, {1.0f, 1.0f}, false},
        {"past the wall's end, the straight line through it", {2.0f, 11.0f}, {1.0f, 1.0f}, false},
        {"in the open past the wall's end", {0.0f, 12.0f}, {6.0f, 1.0f}, true},
        {"reaching through the wall to this side", {0.0f, 0.0f}, {6.0f, 1.0f}, true},
    };
    const Entity swing = Swing();
    for (const auto& test : cases) {
        const Entity victim = Box("Victim", test.victimAt, test.victimSize);
        EXPECT_EQ(AttackOrigin::Reaches(world, swing, victim), test.reaches) << test.what;
        world.DestroyEntity(victim);
        world.Update();
    }
}

// Only solid boxes that nothing moves or breaks are walls; a wall the attacker stands in does
// not hide what is beyond it.
TEST_F(AttackOriginTest, TriggersPropsAndBodiesAreNoWalls) {
    const Entity victim = Box("Victim", {-1.0f, 8.0f}, {1.0f, 1.0f});
    const struct {
        const char* what;
        void (*make)(World&, Entity);
        bool reaches;
    } cases[] = {
        {"a wall", [](World&, Entity) {}, false},
        {"a trigger", [](World& w, Entity e) { w.GetComponent<Collider>(e)->isTrigger = true; },
         true},
        {"a moving body", [](World& w, Entity e) { w.AddComponent<Velocity>(e); }, true},
        {"a prop", [](World& w, Entity e) { w.AddComponent<Destructible>(e); }, true},
    };
    for (const auto& test : cases) {
        const Entity wall = Box("Between", {-2.0f, 4.0f}, {3.0f, 1.0f});
        test.make(world, wall);
        EXPECT_EQ(AttackOrigin::Reaches(world, Swing(), victim), test.reaches) << test.what;
        world.DestroyEntity(wall);
        world.Update();
    }

    // Pressed into the wall, the attacker still strikes what stands on either side.
    world.GetComponent<Position>(attacker)->value.x = 0.5f;
    EXPECT_TRUE(AttackOrigin::Reaches(world, Swing(), Box("Beyond", {3.0f, 0.0f}, {1.0f, 1.0f})));
}

// A body's box is its feet, well below the middle of its sprite (its position): a hit is measured
// from the feet. Under a ledge, the feet reach what stands under it and not what stands on it,
// though the sprite's middle stands above the ledge.
TEST_F(AttackOriginTest, AHitIsMeasuredFromTheAttackersFeet) {
    Box("Ledge", {0.0f, 20.0f}, {20.0f, 2.0f});
    world.GetComponent<Position>(attacker)->value = {0.0f, 21.5f, 0.0f};
    world.GetComponent<Collider>(attacker)->offset = {0.0f, -3.5f};
    const struct {
        const char* what;
        glm::vec2 victimAt;
        bool reaches;
    } cases[] = {
        {"under the ledge", {3.0f, 18.0f}, true},
        {"on the ledge", {3.0f, 22.0f}, false},
    };
    const Entity swing = Swing();
    for (const auto& test : cases) {
        const Entity victim = Box("Victim", test.victimAt, {1.0f, 1.0f});
        EXPECT_EQ(AttackOrigin::Reaches(world, swing, victim), test.reaches) << test.what;
        world.DestroyEntity(victim);
        world.Update();
    }
}

// A swing without an origin (the captain's flying projectile) and a victim without a box are not
// measured: they hit as they touch.
TEST_F(AttackOriginTest, UnmeasuredHitsLand) {
    const Entity bare = world.CreateEntity();
    const Entity victim = Box("Victim", {2.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_TRUE(AttackOrigin::Reaches(world, bare, victim));
    const Entity boxless = world.CreateEntity();
    world.AddComponent<Position>(boxless)->value = {2.0f, 0.0f, 0.0f};
    EXPECT_TRUE(AttackOrigin::Reaches(world, Swing(), boxless));
}

}  // namespace
