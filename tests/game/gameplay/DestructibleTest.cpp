/*
 * Tests the Destructible prop by instantiating the "Crate" archetype in a world running
 * BehaviorSystem and hitting it through collisions with freshly named entities. Time moves in
 * whole frames of kStep. Each test checks health, how many particle-effect entities exist, and
 * whether the prop's Destructible component is still there. The time scale is reset in both SetUp
 * and TearDown because one test sets it to zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "game/gameplay/Destructible.h"
#include "game/ui/ShakeBehavior.h"

namespace {

// A prop from the shipped "Crate" archetype, hit by named attack entities and stepped with
// frames of a binary-exact length.
class DestructibleTest : public ::testing::Test {
protected:
    // 1/64 s is exact in binary, so frame sums land cleanly either side of a timing: 12 frames
    // make 0.1875 s and 13 make 0.203125 s, around a fifth of a second.
    static constexpr float kStep = 1.0f / 64.0f;

    void SetUp() override {
        SetTimeScale(1.0f);
        SetFrameTime(kStep);
        world.GetSystemManager().AddSystem("BehaviorSystem");
        prop = world.InstantiateArchetype("Crate");
        destructible = world.GetComponent<Destructible>(prop);
        ASSERT_NE(destructible, nullptr);
    }
    void TearDown() override { SetTimeScale(1.0f); }

    void HitBy(const std::string& name) {
        Entity attacker = world.CreateEntity();
        world.SetEntityName(attacker, name);
        destructible->OnCollisionEnter(attacker);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Set before every update so that each frame advances exactly kStep.
            SetFrameTime(kStep);
            world.Update();
        }
    }
    bool Exists() const { return world.GetComponent<Destructible>(prop) != nullptr; }
    int Effects() const {
        int count = 0;
        for (Entity entity : world.GetEntityManager().GetEntityList().GetEntities()) {
            // rfind at position 0 is a prefix test, so numbered copies of the template count as
            // well.
            if (world.GetEntityName(entity).rfind("DestructionParticleTemplateV3", 0) == 0) ++count;
        }
        return count;
    }

    World world{"Props"};
    Entity prop;
    Destructible* destructible = nullptr;
};

TEST_F(DestructibleTest, AttacksAreRecognisedByNameAndTakeTenEach) {
    struct NameCase {
        const char* name;
        int health;
    };
    // The cases share one prop, so health carries over, starting at 150. Each recognised name
    // takes 10. "PlayerHeavyPunch" and "Wall" leave health unchanged, which is why only four
    // effects are expected.
    const NameCase cases[] = {{"PlayerHitbox", 140},     {"PlayerHitbox (3)", 130},
                              {"EnemyAttack", 120},      {"EnemyAttack (12)", 110},
                              {"PlayerHeavyPunch", 110}, {"Wall", 110}};
    for (const NameCase& test : cases) {
        HitBy(test.name);
        EXPECT_EQ(destructible->health, test.health) << test.name;
    }
    EXPECT_EQ(Effects(), 4);
    const glm::vec3 at = world.GetComponent<Position>(prop)->value;
    const Entity effect = world.GetEntityByName("DestructionParticleTemplateV3");
    EXPECT_FLOAT_EQ(world.GetComponent<Position>(effect)->value.z, at.z + 0.01f);
    // 33 frames make 0.515625 s, just past the half-second lifetime.
    Frames(33);  // effects last half a second
    EXPECT_EQ(Effects(), 0);
}

struct BreakCase {
    int health;
    int hits;
};

TEST_F(DestructibleTest, BreaksOnTheHitThatEmptiesItAndGoesAFifthOfASecondLater) {
    // In {0, 0} the prop is already empty and is never hit, yet it still breaks on the next frame.
    const BreakCase cases[] = {{150, 15}, {5, 1}, {0, 0}};
    for (const BreakCase& test : cases) {
        prop = world.InstantiateArchetype("Crate");
        destructible = world.GetComponent<Destructible>(prop);
        destructible->health = test.health;
        // The first hits-1 hits leave health above zero, so the final hit in the next step is the
        // one that empties it.
        for (int i = 0; i + 1 < test.hits; ++i) HitBy("PlayerHitbox");
        EXPECT_EQ(destructible->health > 0, test.hits > 0) << test.health;
        if (test.hits > 0) HitBy("PlayerHitbox");
        Frames(1);
        EXPECT_TRUE(destructible->IsBroken()) << test.health;
        // After 12 frames (0.1875 s) the prop is still present. The 13th frame reaches 0.203 s and
        // removes it.
        Frames(11);
        EXPECT_TRUE(Exists());
        Frames(1);
        EXPECT_FALSE(Exists()) << test.health;
    }
}

TEST_F(DestructibleTest, ShakesOnlyWhenAsked) {
    const ShakeBehavior* shake = world.GetComponent<ShakeBehavior>(prop);
    ASSERT_NE(shake, nullptr);
    destructible->shakeOnHit = false;
    HitBy("PlayerHitbox");
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(destructible->health, 140);
    destructible->shakeOnHit = true;
    HitBy("PlayerHitbox");
    EXPECT_TRUE(shake->IsShaking());
}

TEST_F(DestructibleTest, PausedRemovalWaitsForTheGameToResume) {
    destructible->health = 0;
    Frames(1);
    SetTimeScale(0.0f);
    // With the time scale at zero, these frames do not advance the removal delay.
    Frames(100);
    EXPECT_TRUE(Exists());
    SetTimeScale(1.0f);
    Frames(13);
    EXPECT_FALSE(Exists());
}

// A prop with nothing but its behaviour gets what a hit needs from its own set-up.
TEST(DestructibleProp, WithoutRendererAHitStillCountsSilently) {
    World world("Bare prop");
    const Entity prop = world.CreateEntity();
    // The entity has no archetype components, only the Destructible itself.
    Destructible* destructible = world.AddComponent<Destructible>(prop);
    Entity attacker = world.CreateEntity();
    world.SetEntityName(attacker, "PlayerHitbox");
    destructible->OnCollisionEnter(attacker);
    EXPECT_EQ(destructible->health, 140);
}

}  // namespace
