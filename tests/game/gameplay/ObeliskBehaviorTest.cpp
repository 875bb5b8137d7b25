/*
 * Tests the obelisk turret's state machine of Waiting, CoolingDown and Firing as the behaviour
 * system updates it each frame. It covers range checks, cooldown timing, aiming and bullet
 * spawning, refusing archetypes it cannot fire, the cap on live shots, frozen time, and going on
 * when its player, Animation or Position goes and comes back. After the cooldown, firing takes two
 * frames: one plays the attack animation, and the next spawns a bullet from the archetype and
 * starts the cooldown again. The last two tests check the bullet on its own: how it turns along
 * its velocity and which contacts end it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Rotation.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "game/gameplay/ObeliskBehavior.h"
#include "game/gameplay/ObeliskBullet.h"
#include "game/gameplay/ObeliskShot.h"
#include "game/gameplay/Velocity.h"

namespace {

// An obelisk at the origin and a player, driven by the behaviour system with frames of a
// binary-exact length. The bullets come from the shipped "ObeliskBullet" archetype.
class ObeliskBehaviorTest : public ::testing::Test {
protected:
    // A quarter second is exact in binary; the one-second cooldown the tests see (the timer reads
    // 1.0 once cooling starts) lasts exactly four frames.
    static constexpr float kStep = 0.25f;

    void SetUp() override {
        SetTimeScale(1.0f);
        // With this system registered, each world.Update runs the obelisk's behaviour.
        world.GetSystemManager().AddSystem("BehaviorSystem");
        player = world.CreateEntity();
        world.SetEntityName(player, "Player");
        world.AddComponent<Position>(player);
        const Entity entity = world.CreateEntity();
        obelisk = world.AddComponent<ObeliskBehavior>(entity);
        obelisk->bulletArchetypeName = "ObeliskBullet";
        // Start is what supplies the trigger collider, the Obelisk animation in its idle state and
        // the starting health that the first test checks.
        obelisk->Start();
    }
    void TearDown() override { SetTimeScale(1.0f); }

    void PlacePlayer(glm::vec3 at) { world.GetComponent<Position>(player)->value = at; }
    void Frame(float seconds = kStep) {
        // The frame length is set before every update, so a test can pass a different length per
        // call.
        SetFrameTime(seconds);
        world.Update();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    int Bullets() const {
        int count = 0;
        for (Entity entity : world.GetEntityManager().GetEntityList().GetEntities()) {
            if (world.GetComponent<ObeliskBullet>(entity) != nullptr) ++count;
        }
        return count;
    }
    std::size_t EntityCount() const {
        return world.GetEntityManager().GetEntityList().GetEntities().size();
    }
    Entity LastEntity() const {
        // The entity last in the list; the tests take it to be the newest one spawned.
        return *world.GetEntityManager().GetEntityList().GetEntities().rbegin();
    }
    std::string ObeliskAnimation() const {
        return world.GetComponent<Animation>(obelisk->GetOwner())->GetStateName();
    }

    World world{"Test"};
    Entity player;
    ObeliskBehavior* obelisk = nullptr;
};

TEST_F(ObeliskBehaviorTest, InitPreparesATriggerAndTheIdleAnimation) {
    const Entity entity = obelisk->GetOwner();
    EXPECT_TRUE(world.GetComponent<Collider>(entity)->isTrigger);
    EXPECT_EQ(world.GetComponent<Animation>(entity)->GetAnimationName(), "Obelisk");
    EXPECT_EQ(ObeliskAnimation(), "idle");
    EXPECT_EQ(obelisk->currentHealth, 100.0f);
}

struct RangeCase {
    float distance;
    int stateFromWaiting;
    int stateFromCooling;
};

TEST_F(ObeliskBehaviorTest, OnlyAPlayerStrictlyInsideTheRangeIsShotAt) {
    // States are compared as ints: 0 is Waiting and 1 is CoolingDown. Starting the cooldown needs
    // a distance strictly under 10, and cooling is cancelled only beyond 10, so at exactly 10 each
    // state stays as it was.
    const RangeCase cases[] = {
        {5.0f, 1, 1},
        {10.0f, 0, 1},  // exactly at the edge: neither inside nor outside
        {11.0f, 0, 0},
    };
    for (const RangeCase& test : cases) {
        PlacePlayer({0.0f, test.distance, 0.0f});
        // Each row sets the state itself, so the outcome of one row does not carry into the next.
        obelisk->SetState(ObeliskBehavior::Waiting);
        Frame();
        EXPECT_EQ(obelisk->GetState(), test.stateFromWaiting) << test.distance;
        obelisk->SetState(ObeliskBehavior::CoolingDown);
        Frame();
        EXPECT_EQ(obelisk->GetState(), test.stateFromCooling) << test.distance;
    }
}

TEST_F(ObeliskBehaviorTest, FiresAfterOneFullCooldownAtWhereThePlayerStands) {
    obelisk->bulletSpeed = 4.0f;
    obelisk->bulletDamage = 7.5f;
    obelisk->shootingOffset = {0.5f, 1.0f};
    PlacePlayer({3.5f, 5.0f, 0.0f});
    // Trace: frame 1 starts the cooldown, frames 2 to 4 are 0.75 s into it, and frame 5 ends it.
    Frame();
    EXPECT_EQ(obelisk->GetState(), ObeliskBehavior::CoolingDown);
    Frames(3);
    EXPECT_EQ(obelisk->GetState(), ObeliskBehavior::CoolingDown);
    Frame();  // the cooldown is over: the shot's sound and animation come first
    EXPECT_EQ(obelisk->GetState(), ObeliskBehavior::Firing);
    EXPECT_EQ(ObeliskAnimation(), "Attack");
    EXPECT_EQ(Bullets(), 0);
    // The frame after Firing spawns the bullet and starts the cooldown again.
    Frame();
    ASSERT_EQ(Bullets(), 1);
    EXPECT_EQ(obelisk->GetState(), ObeliskBehavior::CoolingDown);
    EXPECT_EQ(ObeliskAnimation(), "idle");

    const Entity bullet = LastEntity();
    const glm::vec3 velocity = world.GetComponent<Velocity>(bullet)->value;
    // The muzzle sits at the offset (0.5, 1); the player at (3.5, 5) is (3, 4) away, a unit
    // direction of (0.6, 0.8), which speed 4 makes (2.4, 3.2).
    EXPECT_FLOAT_EQ(velocity.x, 2.4f);
    EXPECT_FLOAT_EQ(velocity.y, 3.2f);
    // The bullet starts at the muzzle, raised to z 0.01.
    EXPECT_EQ(world.GetComponent<Position>(bullet)->value, glm::vec3(0.5f, 1.0f, 0.01f));
    EXPECT_EQ(world.GetComponent<ObeliskBullet>(bullet)->damage, 7.5f);
}

// The player's collision box lies at its feet: the shot flies at the box, not at the body above it.
TEST_F(ObeliskBehaviorTest, AimsAtThePlayersCollisionBox) {
    obelisk->bulletSpeed = 5.0f;
    // With the collider offset, the aim point is (3, 4); that direction has length 5, so speed 5
    // gives the velocity (3, 4) exactly.
    world.AddComponent<Collider>(player)->offset = {0.0f, -1.0f};
    PlacePlayer({3.0f, 5.0f, 0.0f});
    // Six frames match the first bullet's timing in the test above.
    Frames(6);
    ASSERT_EQ(Bullets(), 1);
    const glm::vec3 velocity = world.GetComponent<Velocity>(LastEntity())->value;
    EXPECT_FLOAT_EQ(velocity.x, 3.0f);
    EXPECT_FLOAT_EQ(velocity.y, 4.0f);
}

TEST_F(ObeliskBehaviorTest, CooldownOfZeroOrLessFiresEverySecondFrame) {
    // With no wait, the cycle is: one frame starts the cooldown, the next fires, the next spawns
    // and cools again, and so on. Nine frames spawn on frames 3, 5, 7 and 9, which is four
    // bullets.
    for (float cooldown : {0.0f, -1.0f, -std::numeric_limits<float>::infinity()}) {
        obelisk->cooldownTime = cooldown;
        PlacePlayer({20.0f, 0.0f, 0.0f});
        Frame();
        ASSERT_EQ(obelisk->GetState(), ObeliskBehavior::Waiting);
        PlacePlayer({1.0f, 0.0f, 0.0f});
        const int before = Bullets();
        Frames(9);
        EXPECT_EQ(Bullets() - before, 4) << cooldown;
    }
}

// An obelisk firing obelisks would multiply without bound, one firing players would make a second
// player, and one naming no archetype has nothing to fire: each fires nothing, said once.
TEST_F(ObeliskBehaviorTest, AnArchetypeItCannotFireIsRefusedOnce) {
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"Obelisk", "holds an ObeliskBehavior"},
        {"Player", "holds a PlayerController"},
        {"NoSuchBullet", "names no archetype"},
        {"", "names no archetype"},
    };
    // The name shows up in the refusal lines below.
    world.SetEntityName(obelisk->GetOwner(), "Tower");
    obelisk->cooldownTime = 0.0f;
    PlacePlayer({1.0f, 0.0f, 0.0f});
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        obelisk->bulletArchetypeName = test.name;
        TakeLogText();
        // An unchanged entity count shows nothing was spawned, not even a bullet that was then
        // removed.
        const std::size_t entities = EntityCount();
        Frames(30);
        EXPECT_EQ(EntityCount(), entities);
        EXPECT_EQ(obelisk->GetState(), ObeliskBehavior::CoolingDown);
        const std::string log = TakeLogText();
        const std::string said = std::string("Tower: \"Bullet Archetype Name\" ") + test.name +
                                 " " + test.why + "; it is not fired.";
        const auto first = log.find(said);
        EXPECT_NE(first, std::string::npos) << log;
        // The log is drained before each case, so the line must appear once per archetype name
        // even after earlier names were refused.
        EXPECT_EQ(log.find(said, first + 1), std::string::npos) << "said once: " << log;
    }
    // A valid archetype after refusals shows the refusal does not stop the obelisk for good.
    obelisk->bulletArchetypeName = "ObeliskBullet";
    Frames(3);
    EXPECT_GE(Bullets(), 1) << "another archetype fires again";
}

// Shots live until they meet something: however many obelisks fire however often, a world keeps
// a bounded number alive, and says so once.
TEST_F(ObeliskBehaviorTest, AWorldKeepsABoundedNumberOfShotsAlive) {
    PlacePlayer({1.0f, 0.0f, 0.0f});
    obelisk->cooldownTime = 0.0f;
    // 100 obelisks in all, each able to fire every second frame, far more than the cap.
    for (int more = 0; more < 99; ++more) {
        ObeliskBehavior* another = world.AddComponent<ObeliskBehavior>(world.CreateEntity());
        another->bulletArchetypeName = "ObeliskBullet";
        another->cooldownTime = 0.0f;
    }
    TakeLogText();
    Frames(20);
    // The count stops at exactly kMaxLive, which the line below gives as 64.
    EXPECT_EQ(Bullets(), static_cast<int>(ObeliskShot::kMaxLive));
    const std::string log = TakeLogText();
    const std::string said = "64 obelisk shots are alive, the most a world keeps";
    EXPECT_NE(log.find(said), std::string::npos) << log;
    EXPECT_EQ(log.find(said), log.rfind(said)) << log;

    // One gone makes room for one more.
    const Entity newest = LastEntity();
    for (Entity entity : world.GetEntityManager().GetEntityList().GetEntities()) {
        if (world.GetComponent<ObeliskBullet>(entity) != nullptr) {
            // The loop stops right after one bullet is destroyed, so exactly one slot is freed.
            world.DestroyEntity(entity);
            break;
        }
    }
    // Within three frames the freed slot fills again; a different last entity shows the bullet is
    // a new one.
    Frames(3);
    EXPECT_EQ(Bullets(), static_cast<int>(ObeliskShot::kMaxLive));
    EXPECT_NE(LastEntity(), newest);
}

TEST_F(ObeliskBehaviorTest, CooldownStandsStillWhileTimeIsFrozen) {
    PlacePlayer({1.0f, 0.0f, 0.0f});
    // Entering range starts the cooldown at its full one second.
    Frame();
    SetTimeScale(0.0f);
    Frames(20);
    // Exact equality: at time scale zero the timer does not move at all across 20 frames.
    EXPECT_EQ(obelisk->GetCooldownTimer(), 1.0f);
    EXPECT_EQ(Bullets(), 0);
}

TEST_F(ObeliskBehaviorTest, LeavingTheRangeCancelsTheCooldownButNotADueShot) {
    PlacePlayer({1.0f, 0.0f, 0.0f});
    // Frame 1 starts cooling, frames 2 to 4 count down, and frame 5 reaches Firing.
    Frames(5);
    ASSERT_EQ(obelisk->GetState(), ObeliskBehavior::Firing);
    PlacePlayer({20.0f, 0.0f, 0.0f});
    // The shot that is due still leaves on this frame; only then does the obelisk fall back to
    // Waiting.
    Frame();
    EXPECT_EQ(Bullets(), 1);
    EXPECT_EQ(obelisk->GetState(), ObeliskBehavior::Waiting);
}

// A player standing at the muzzle gives no direction: no bullet with a NaN velocity is fired.
TEST_F(ObeliskBehaviorTest, PlayerOnTheObeliskGetsNoBullet) {
    obelisk->cooldownTime = 0.0f;
    // Frame 1 cools, frame 2 fires, and frame 3 finds no direction, so it spawns nothing and cools
    // again.
    Frames(3);
    EXPECT_EQ(Bullets(), 0);
    EXPECT_EQ(obelisk->GetState(), ObeliskBehavior::CoolingDown);
}

TEST_F(ObeliskBehaviorTest, WithoutAPlayerPositionTheObeliskWaits) {
    obelisk->cooldownTime = 0.0f;
    world.DestroyEntity(player);
    // With the player gone there is nothing to measure range to, so the state stays Waiting even
    // with no cooldown.
    Frames(4);
    EXPECT_EQ(obelisk->GetState(), ObeliskBehavior::Waiting);

    // A player made later is found.
    player = world.CreateEntity();
    world.SetEntityName(player, "Player");
    Frame();
    EXPECT_EQ(obelisk->GetState(), ObeliskBehavior::Waiting);  // no Position yet
    // The player, found again by its name, is 2 away and so in range.
    world.AddComponent<Position>(player)->value = {2.0f, 0.0f, 0.0f};
    Frame();
    EXPECT_EQ(obelisk->GetState(), ObeliskBehavior::CoolingDown);
}

// The designer removes the obelisk's Animation in play: it goes on shooting, says once why it no
// longer animates, and animates again once an Animation is added back.
TEST_F(ObeliskBehaviorTest, AnAnimationRemovedInPlayIsToldOnceAndTakenUpWhenBack) {
    const Entity entity = obelisk->GetOwner();
    world.SetEntityName(entity, "Obelisk");
    obelisk->bulletArchetypeName = "ObeliskBullet";
    PlacePlayer({0.0f, 5.0f, 0.0f});
    // One frame in range first, so the removal happens during play.
    Frame();
    TakeLogText();
    world.RemoveComponent<Animation>(entity);
    Frames(12);
    EXPECT_EQ(world.GetComponent<Animation>(entity), nullptr);
    // With the one-second cooldown, a fire cycle is about five frames, so twelve frames give at
    // least two shots without any Animation.
    EXPECT_GE(Bullets(), 2);
    const std::string log = TakeLogText();
    const std::string notice = "ObeliskBehavior of Obelisk has no Animation";
    EXPECT_NE(log.find(notice), std::string::npos) << log;
    EXPECT_EQ(log.find(notice), log.rfind(notice)) << log;

    world.AddComponent<Animation>(entity);
    Frames(6);
    EXPECT_TRUE(ObeliskAnimation() == "Attack" || ObeliskAnimation() == "idle")
        << ObeliskAnimation();
    // Once the Animation is back, the notice is not said again.
    EXPECT_EQ(TakeLogText().find(notice), std::string::npos);
}

// Without its Position the obelisk has nowhere to shoot from: it stops, and resumes once one is
// back.
TEST_F(ObeliskBehaviorTest, APositionRemovedInPlayStopsTheShotsUntilItIsBack) {
    const Entity entity = obelisk->GetOwner();
    obelisk->cooldownTime = 0.0f;
    PlacePlayer({0.0f, 5.0f, 0.0f});
    world.RemoveComponent<Position>(entity);
    Frame();  // the removal takes effect at the end of this frame
    const int before = Bullets();
    Frames(6);
    // No bullet appears while the Position is missing, even with no cooldown.
    EXPECT_EQ(Bullets(), before);
    world.AddComponent<Position>(entity);
    Frames(6);
    EXPECT_GT(Bullets(), before);
}

struct AngleCase {
    glm::vec3 velocity;
    float angle;
};

// The angle comes from x and y only, in the range 0 to 360: (0, 1, 5) gives 90 whatever its z, and
// (1, -1, 0) gives 315 rather than -45.
TEST(ObeliskBullet, TurnsAlongItsFlightInThePlane) {
    World world("Test");
    const Entity entity = world.CreateEntity();
    Velocity* velocity = world.AddComponent<Velocity>(entity);
    Rotation* rotation = world.AddComponent<Rotation>(entity);
    ObeliskBullet* bullet = world.AddComponent<ObeliskBullet>(entity);
    const AngleCase cases[] = {
        {{1, 0, 0}, 0},  {{0, 1, 5}, 90},   {{-1, 0, 0}, 180}, {{0, -1, 0}, 270},
        {{1, 1, 0}, 45}, {{1, -1, 0}, 315}, {{0, 0, 3}, 315},  // no direction in the plane: the
                                                               // last angle stays
    };
    for (const AngleCase& test : cases) {
        velocity->value = test.velocity;
        // Update reads the Velocity and writes the angle into the Rotation as well as into the
        // bullet.
        bullet->Update();
        EXPECT_NEAR(bullet->angleInDegrees, test.angle, 1e-4f) << test.velocity.x;
        EXPECT_FALSE(std::isnan(rotation->value));
        EXPECT_EQ(rotation->value, bullet->angleInDegrees);
        EXPECT_EQ(bullet->currentVelocity, test.velocity);
    }
}

struct ContactCase {
    const char* name;
    bool trigger;
    bool survives;
};

TEST(ObeliskBullet, GoesOutOnSolidCollidersButPassesTriggersAndPits) {
    const ContactCase cases[] = {
        {"Wall", false, false},           {"Player", false, false},     {"Pitfall", false, true},
        {"DeepPitfall (2)", false, true}, {"PlayerHitbox", true, true},
    };
    for (const ContactCase& test : cases) {
        // A fresh world for each case, so one bullet's removal does not affect the next.
        World world("Test");
        const Entity bullet = world.CreateEntity();
        world.AddComponent<ObeliskBullet>(bullet);
        Entity other = world.CreateEntity();
        world.SetEntityName(other, test.name);
        world.AddComponent<Collider>(other)->isTrigger = test.trigger;
        world.GetComponent<ObeliskBullet>(bullet)->OnCollisionEnter(other);
        // The collision is called directly; a bullet it ends is gone only once this update has
        // applied the removal.
        world.Update();
        EXPECT_EQ(world.GetComponent<ObeliskBullet>(bullet) != nullptr, test.survives) << test.name;
    }
}

}  // namespace
