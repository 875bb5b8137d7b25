/*
 * Tests the health bar component and the HealthSystem. For the bar, it checks which component of
 * the target entity health is read from, and that the shown fraction eases down on a loss but
 * jumps up on a heal while the fill stays anchored at its left end. It also checks empty, negative
 * and zero-maximum values, a lost target and a missing transform. The fixture steps the bar by
 * calling its Update directly, so only the Health component runs between frames and no world
 * system does. The last test runs the HealthSystem through world updates and checks that it takes
 * one point per contact step and prints the new value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/UITransform.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/Destructible.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/Health.h"
#include "game/gameplay/HealthSystem.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerData.h"

namespace {

// A bar 10 wide at (2, 3) following an entity named "Target" whose health source the test picks,
// stepped by hand with frames of a binary-exact length.
class HealthTest : public ::testing::Test {
protected:
    // 1/64 is exact in binary, so 64 frames add up to exactly one second of easing.
    static constexpr float kStep = 1.0f / 64.0f;

    void SetUp() override {
        SetTimeScale(1.0f);
        SetFrameTime(kStep);
        target = world.CreateEntity();
        world.SetEntityName(target, "Target");
        barEntity = world.CreateEntity();
        // This transform is the full bar: centre x 2 and width 10 put its left end at 2 - 10 / 2 =
        // -3, the anchor the tests compare against.
        UITransform* transform = world.AddComponent<UITransform>(barEntity);
        transform->SetPosition({2.0f, 3.0f});
        transform->SetScale({10.0f, 1.0f});
    }

    Health* MakeBar(const std::string& name = "Target") {
        Health* bar = world.AddComponent<Health>(barEntity);
        bar->target = name;
        // Init runs after the target name is set, so it reads that target's health source then; in
        // the loss test it takes maxHealth 100 from the prop.
        bar->Init();
        return bar;
    }
    void Frames(int count) {
        // GetComponent fetches the bar afresh each call, so a Health removed and added again is
        // the one updated.
        for (int i = 0; i < count; ++i) world.GetComponent<Health>(barEntity)->Update();
    }
    glm::vec2 Scale() const { return world.GetComponent<UITransform>(barEntity)->GetScale(); }
    float LeftEnd() const {
        const UITransform* transform = world.GetComponent<UITransform>(barEntity);
        return transform->GetPosition().x - transform->GetScale().x / 2.0f;
    }

    World world{"Health"};
    Entity target;
    Entity barEntity;
};

// Each added component outranks those before it: the player controller is read first, then a
// Destructible, then an EnemyBehavior, then the captain. An entity with none of them gives no
// value.
TEST_F(HealthTest, ReadsThePlayerThenAPropThenAKnightThenTheCaptain) {
    world.AddComponent<CaptainBehavior>(target)->health = 50;
    EXPECT_EQ(Health::ReadHealth(world, target), 50);
    world.AddComponent<EnemyBehavior>(target)->health = 60;
    EXPECT_EQ(Health::ReadHealth(world, target), 60);
    Destructible* prop = world.AddComponent<Destructible>(target);
    prop->health = 70;
    EXPECT_EQ(Health::ReadHealth(world, target), 70);
    world.AddComponent<PlayerController>(target)->health = 90;
    EXPECT_EQ(Health::ReadHealth(world, target), 90);
    EXPECT_EQ(Health::ReadHealth(world, world.CreateEntity()), std::nullopt);
}

TEST_F(HealthTest, LossEasesDownWithTheLeftEndInPlace) {
    Destructible* prop = world.AddComponent<Destructible>(target);
    prop->health = 100;
    Health* bar = MakeBar();
    EXPECT_EQ(bar->maxHealth, 100);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->GetShownFraction(), 1.0f);
    // At full health the fill spans the whole bar, so its left end is the bar's -3.
    const float anchor = LeftEnd();
    EXPECT_FLOAT_EQ(anchor, -3.0f);

    prop->health = 60;
    Frames(64);  // one second: between 0.12 and 0.2 lost
    EXPECT_LT(bar->GetShownFraction(), 1.0f - 0.12f);
    EXPECT_GT(bar->GetShownFraction(), 1.0f - 0.2f);
    EXPECT_NEAR(LeftEnd(), anchor, 1e-4f);
    // Three more seconds bring the fill to 60 / 100 = 0.6, a width of 6 out of 10.
    Frames(64 * 3);
    EXPECT_NEAR(bar->GetShownFraction(), 0.6f, 1e-6f);
    EXPECT_NEAR(Scale().x, 6.0f, 1e-4f);

    // Healing shows at once, the left end still in place: the fill never leaves its frame.
    prop->health = 100;
    // A single frame is enough for the heal to show in full.
    Frames(1);
    EXPECT_FLOAT_EQ(Scale().x, 10.0f);
    EXPECT_FLOAT_EQ(LeftEnd(), anchor);
}

// The bar over a frame 0.06 wider on each side, as the shipped bars are: whatever fraction it is
// given, it is drawn from the full bar's left end and ends within the frame.
TEST(HealthFill, LiesWithinTheFullBarFromItsLeftEnd) {
    const glm::vec2 centre{-2.0f, 4.6f};
    const glm::vec2 full{1.1f, 0.1f};
    // The frame reaches -2 - 0.55 - 0.06 = -2.61 on the left and -2 + 0.55 + 0.06 = -1.39 on the
    // right.
    const float frameLeft = centre.x - full.x / 2.0f - 0.06f;
    const float frameRight = centre.x + full.x / 2.0f + 0.06f;
    const struct {
        float fraction;
        float width;
    } cases[] = {{1.0f, 1.1f},  {0.5f, 0.55f}, {0.125f, 0.1375f}, {0.0f, 0.0f},
                 {-0.5f, 0.0f}, {1.5f, 1.1f},  {1e-6f, 1.1e-6f}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.fraction);
        // Width is the fraction, held to 0..1, times the full width, and the centre is shifted to
        // keep the left end fixed. For example, 0.5 gives width 0.55, a left end at -2.55 and so a
        // centre at -2.275, while 1.5 is held at width 1.1 and -0.5 at 0.
        const Health::Fill fill = Health::PlaceFill(centre, full, test.fraction);
        EXPECT_NEAR(fill.scale.x, test.width, 1e-6f);
        EXPECT_EQ(fill.scale.y, full.y);
        EXPECT_EQ(fill.position.y, centre.y);
        const float left = fill.position.x - fill.scale.x / 2.0f;
        const float right = fill.position.x + fill.scale.x / 2.0f;
        EXPECT_NEAR(left, centre.x - full.x / 2.0f, 1e-6f);
        EXPECT_GE(left, frameLeft);
        EXPECT_LE(right, frameRight);
    }
}

struct RatioCase {
    int health;
    int maxHealth;
};

// A dead character's bar keeps no sliver: at zero, below it, or with nothing to fill, it empties at
// once, without dividing by zero.
TEST_F(HealthTest, EmptyNegativeAndZeroMaximumShowNothingAtOnce) {
    // Health at zero, health below it, and a zero maximum with zero or positive health.
    const RatioCase cases[] = {{0, 100}, {-30, 100}, {0, 0}, {5, 0}};
    for (const RatioCase& test : cases) {
        SCOPED_TRACE(std::to_string(test.health) + "/" + std::to_string(test.maxHealth));
        Health* bar = MakeBar("");  // no target: the bar shows its own values
        bar->health = 100;
        bar->maxHealth = 100;
        // A frame at full health first, so the next frame shows that the drop to nothing is
        // immediate and not eased.
        Frames(1);
        bar->health = test.health;
        bar->maxHealth = test.maxHealth;
        Frames(1);
        // Exact equality: no small remainder of the fill is left over.
        EXPECT_EQ(bar->GetShownFraction(), 0.0f);
        EXPECT_EQ(Scale().x, 0.0f);
        EXPECT_FLOAT_EQ(LeftEnd(), -3.0f);
        // The removal takes effect in world.Update, so the next MakeBar adds a fresh Health to the
        // bar entity.
        world.RemoveComponent<Health>(barEntity);
        world.Update();
    }
}

TEST_F(HealthTest, ALostTargetDeactivatesTheBarOnceAndDrainsItsLastValue) {
    world.AddComponent<Destructible>(target)->health = 0;
    Health* bar = MakeBar();
    world.DestroyEntity(target);
    // The destruction takes effect here, before the bar's first frame.
    world.Update();
    // Drains lines from setup so the check below sees only what the frames say.
    TakeLogText();
    Frames(1);
    EXPECT_FALSE(bar->IsActive());
    EXPECT_EQ(bar->target, "invalid target");
    EXPECT_EQ(Scale(), glm::vec2(0.0f));
    Frames(5);
    EXPECT_EQ(Scale().x, 0.0f);  // nothing left to show
    const std::string log = TakeLogText();
    // find equals rfind only when the phrase appears at most once, so the five later frames add no
    // repeat.
    EXPECT_EQ(log.find("contains no property"), log.rfind("contains no property")) << log;
}

TEST_F(HealthTest, ABarWithoutATransformOrAKnownTargetRunsAndSaysSoOnce) {
    world.RemoveComponent<UITransform>(barEntity);
    // Applies the removal before the bar is made, so Init and every frame run without a transform.
    world.Update();
    Health* bar = MakeBar("Nobody");
    TakeLogText();
    bar->health = 5;
    Frames(100);
    const std::string log = TakeLogText();
    EXPECT_EQ(log.find("no UITransform"), log.rfind("no UITransform")) << log;
    // Together with the line above, this means the notice appears exactly once across 100 frames.
    EXPECT_NE(log.find("no UITransform"), std::string::npos) << log;

    // A target with no known health source: Init stops early, the bar stays as it was.
    Health* other = MakeBar("Target");
    EXPECT_TRUE(other->IsActive());
    Frames(3);
}

TEST_F(HealthTest, ArchetypeCopiesShowTheirOwnTarget) {
    world.AddComponent<Destructible>(target)->health = 40;
    Health original;
    original.target = "Target";
    original.health = 7;
    Health copy(original);
    EXPECT_EQ(copy.target, "Target");
    // The copy keeps the original's values and does not pick up the target's 40, since no Init
    // runs on it.
    EXPECT_EQ(copy.health, 7);
}

TEST(HealthSystem, TakesAPointPerContactStepAndPrintsIt) {
    World world("Health system");
    world.GetSystemManager().AddSystem("HealthSystem");
    const Entity player = world.CreateEntity();
    world.AddComponent<PlayerData>(player);
    Collider* collider = world.AddComponent<Collider>(player);
    Health* bar = world.AddComponent<Health>(player);
    bar->health = 2;
    // Trace from health 2: contact gives 1, no contact keeps 1, contact gives 0, and further
    // contacts stay at 0. A line is printed only on steps with contact.
    const bool contact[] = {true, false, true, true, true};
    const int expected[] = {1, 1, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        collider->collided = contact[i];
        // Standard output is captured around each update, so each step's print is checked on its
        // own.
        testing::internal::CaptureStdout();
        world.Update();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(bar->health, expected[i]) << i;
        const bool printedHealth =
            printed.find("Health : " + std::to_string(expected[i])) != std::string::npos;
        EXPECT_EQ(printedHealth, contact[i]) << i;
    }
}

}  // namespace
