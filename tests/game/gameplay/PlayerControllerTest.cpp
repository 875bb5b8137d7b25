#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/core/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/Scale.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LayerComponent.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/ParticleSystemComponent.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "game/gameplay/AttackOrigin.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/DrawnShape.h"
#include "game/gameplay/Hazard.h"
#include "game/gameplay/ObeliskBullet.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerData.h"
#include "game/gameplay/PlayerGodModeIndicator.h"
#include "game/ui/DeathVignetteBehavior.h"
#include "game/ui/DeathVignettePostProcessing.h"
#include "game/ui/TransitionBehavior.h"
#include "game/ui/TransitionPostProcessing.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

namespace {

class PlayerControllerTest : public PlayerFixture {
protected:
    void ExpectGameOverRightAfterTheDeathCooldown() {
        controller->health = 5;
        Entity attack = Named("EnemyAttack");
        controller->OnCollisionEnter(attack);
        ASSERT_EQ(controller->GetState(), PlayerState::Death);
        EXPECT_EQ(PlayerAnimation(), "Death");
        Frames(29);
        EXPECT_TRUE(loadedWorlds.empty());
        Frames(3);
        EXPECT_EQ(loadedWorlds, std::vector<std::string>{"assets/Worlds/GameOver.world"});
    }

    // The main camera, with the transition pass, chosen as a world load chooses it; the render
    // step has not resolved the record yet.
    Entity CameraWithTransitionPass() {
        const Entity camera = Named("Camera");
        Camera* view = world.AddComponent<Camera>(camera);
        auto* effects = world.AddComponent<PostProcessingComponent>(camera);
        effects->AddPass(rttr::type::get<TransitionPostProcessing>());
        effects->AddUIPass(rttr::type::get<TransitionPostProcessing>());
        GetMainCamera().Choose(view);
        return camera;
    }
};

TEST_F(PlayerControllerTest, InitFacesRightAndResetsTheSpeed) {
    world.GetComponent<PlayerData>(player)->speed = 4.0f;
    world.GetComponent<Scale>(player)->value.x = 2.0f;
    controller->Init();
    EXPECT_EQ(world.GetComponent<PlayerData>(player)->speed, 0.0f);
    EXPECT_EQ(world.GetComponent<Scale>(player)->value.x, -2.0f);
    EXPECT_NE(world.GetComponent<LayerComponent>(player), nullptr);
    EXPECT_EQ(controller->GetState(), PlayerState::Idle);

    Frame();  // the first movement step turns the unset speed into the walking speed
    EXPECT_EQ(world.GetComponent<PlayerData>(player)->speed, 10.0f);
}

struct MovementCase {
    std::vector<int> held;
    glm::vec2 velocity;
    PlayerState state;
    float scaleX;
};

TEST_F(PlayerControllerTest, HeldActionsSetVelocityStateAndFacing) {
    const MovementCase cases[] = {
        {{}, {0, 0}, PlayerState::Idle, -1},
        {{MoveRight}, {10, 0}, PlayerState::Run, -1},
        {{MoveLeft}, {-10, 0}, PlayerState::Run, 1},
        {{MoveRight, MoveLeft}, {10, 0}, PlayerState::Run, -1},  // right wins
        {{MoveUp}, {0, 10}, PlayerState::Run, -1},
        {{MoveUp, MoveDown}, {0, 10}, PlayerState::Run, -1},  // up wins
        {{MoveDown, MoveLeft}, {-10, -10}, PlayerState::Run, 1},
    };
    for (const MovementCase& test : cases) {
        for (int action : test.held) Hold(action);
        Frame();
        EXPECT_EQ(glm::vec2(PlayerVelocity()), test.velocity) << test.held.size();
        EXPECT_EQ(controller->GetState(), test.state) << test.held.size();
        EXPECT_EQ(world.GetComponent<Scale>(player)->value.x, test.scaleX) << test.held.size();
        for (int action : test.held) Release(action);
        Frame();  // back to standing: idle, facing kept
        EXPECT_EQ(controller->GetState(), PlayerState::Idle);
        EXPECT_EQ(PlayerVelocity(), glm::vec3(0.0f));
    }
    EXPECT_EQ(PlayerAnimation(), "idle");
}

// Every dash lasts half a second, whatever became of the one before: run out, or cut short by a
// hurt.
TEST_F(PlayerControllerTest, EveryDashLastsHalfASecondInTheFacingDirection) {
    for (int dash = 0; dash < 3; ++dash) {
        if (dash == 2) {
            Hold(MoveLeft);
            Press(Dash);
            Release(MoveLeft);
            Frames(12);
            Entity attack = Named("EnemyAttack");
            controller->OnCollisionEnter(attack);
            ASSERT_EQ(controller->GetState(), PlayerState::Hurt);
            Frames(30);
            ASSERT_EQ(controller->GetState(), PlayerState::Idle);
        }
        Hold(MoveLeft);
        Press(Dash);
        Release(MoveLeft);
        ASSERT_EQ(controller->GetState(), PlayerState::Dash) << dash;
        Frames(26);  // 0.45 s into the dash
        EXPECT_EQ(controller->GetState(), PlayerState::Dash) << dash;
        EXPECT_EQ(PlayerVelocity().x, -30.0f) << dash;
        EXPECT_EQ(PlayerAnimation(), "Dash");
        Frames(6);
        EXPECT_EQ(controller->GetState(), PlayerState::Idle) << dash;
        EXPECT_EQ(PlayerVelocity(), glm::vec3(0.0f)) << dash;
    }
}

// The dash runs through the collision step that moves the player: it goes as far over the same
// game time whatever the frame length, and a wall in its way stops it at the same place.
TEST_F(PlayerControllerTest, ADashGoesAsFarAtAnyFrameLength) {
    world.GetSystemManager().AddSystem("CollisionSystem");
    world.GetSystemManager().AddSystem("PlayerCollision");
    world.AddComponent<Position>(player);
    world.AddComponent<Collider>(player)->size = {1.0f, 1.0f};
    const Entity wall = Named("Wall", 100.0f);
    world.AddComponent<Collider>(wall)->size = {1.0f, 20.0f};
    Position* at = world.GetComponent<Position>(player);
    // Where a dash from x = 0 ends, and after how much game time, at the frame length.
    const auto dashFrom = [&](float frame) {
        at->value = glm::vec3(0.0f);
        Hold(MoveRight);
        Hold(Dash);
        Frame(frame);
        Release(MoveRight);
        Release(Dash);
        double time = frame;
        for (; controller->GetState() == PlayerState::Dash && time < 2.0; time += frame) {
            Frame(frame);
        }
        return std::make_pair(at->value.x, time - frame);
    };
    constexpr float kFree = 15.0f;  // half a second at three times the walking speed
    for (const float frame : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 8.0f, 0.043f}) {
        world.GetComponent<Position>(wall)->value.x = 100.0f;
        const auto [free, time] = dashFrom(frame);
        EXPECT_NEAR(free, kFree, 1e-3f) << frame;
        EXPECT_NEAR(time, 0.5, frame) << frame;

        // A wall 11 units ahead: the player ends against it, never in or past it.
        world.GetComponent<Position>(wall)->value.x = 11.0f;
        EXPECT_NEAR(dashFrom(frame).first, 10.0f, 1e-2f) << frame;
    }
}

// Standing, the player dashes the way it faces: right before any key, as it is drawn at first.
TEST_F(PlayerControllerTest, ADashFromStandingGoesTheWayThePlayerFacesWithNoVerticalAction) {
    Press(Dash);
    EXPECT_EQ(controller->GetState(), PlayerState::Dash);
    EXPECT_EQ(PlayerVelocity().x, 30.0f);
    Frames(31);
    ASSERT_EQ(controller->GetState(), PlayerState::Idle);

    Press(MoveLeft);
    Frame();
    Press(Dash);
    EXPECT_EQ(PlayerVelocity().x, -30.0f);
    Frames(31);

    Hold(MoveRight);
    Hold(MoveUp);
    Press(Dash);
    EXPECT_EQ(controller->GetState(), PlayerState::Run);
}

// A tap moves the player for as long as it was held, within a frame's rounding, at 8 and at 60
// frames a second, even when the press and the release come within one frame: a tap shorter than
// a slow frame carried the player a whole frame's walk.
TEST_F(PlayerControllerTest, ATapMovesThePlayerForAsLongAsItWasHeld) {
    world.GetSystemManager().AddSystem("PlayerCollision");
    const struct {
        float frame;
        double pressAt;  // from the first frame's start
        double held;
    } cases[] = {
        {1.0f / 8.0f, 0.02, 0.05},    {1.0f / 8.0f, 0.01, 0.08},   {1.0f / 8.0f, 0.1, 0.3},
        {1.0f / 60.0f, 0.004, 0.008}, {1.0f / 60.0f, 0.005, 0.05}, {1.0f / 60.0f, 0.01, 0.3},
    };
    for (const auto& test : cases) {
        Position* position = world.GetComponent<Position>(player);
        position->value = glm::vec3(0.0f);
        bool pressed = false;
        bool released = false;
        double frameStart = 0.0;
        for (int frame = 0; frame < 40; ++frame) {
            const double frameEnd = frameStart + test.frame;
            if (!pressed && test.pressAt <= frameEnd) {
                At(test.pressAt - frameStart);
                Hold(MoveRight);
                pressed = true;
            }
            if (!released && test.pressAt + test.held <= frameEnd) {
                At(test.pressAt + test.held - frameStart);
                Release(MoveRight);
                released = true;
            }
            Frame(test.frame);
            frameStart = frameEnd;
        }
        // The frame the key went down in counts whole: at most a frame's walk more.
        const float walked = position->value.x;
        const float expected = 10.0f * static_cast<float>(test.held);
        EXPECT_GE(walked, expected - 1e-4f) << test.frame << " " << test.held;
        EXPECT_LE(walked, expected + 10.0f * test.frame + 1e-4f) << test.frame << " " << test.held;
        // Within a single frame, exactly as long as it was held.
        const bool withinAFrame = static_cast<int>(test.pressAt / test.frame) ==
                                  static_cast<int>((test.pressAt + test.held) / test.frame);
        if (withinAFrame) {
            EXPECT_NEAR(walked, expected, 1e-4f) << test.frame << " " << test.held;
        }
    }
}

// A dash pressed late in an attack or a hurt starts in the first frame the player can move again;
// one pressed early in it is let go, as a dash long after its press would carry the player off.
TEST_F(PlayerControllerTest, ADashPressedLateInAnAttackOrAHurtStartsWhenItEnds) {
    const struct {
        PlayerState busy;
        int frames;      // that the attack or the hurt lasts (the hurt: 0.4 s)
        int pressAfter;  // frames
        bool dashes;
    } cases[] = {
        {PlayerState::Attack, 30, 24, true},
        {PlayerState::Attack, 60, 3, false},
        {PlayerState::Hurt, 24, 12, true},
        {PlayerState::Hurt, 24, 0, false},
    };
    for (const auto& test : cases) {
        controller->SetState(test.busy);
        Frames(test.pressAfter);
        Press(Dash);
        for (int frame = test.pressAfter + 1; frame < test.frames; ++frame) Frame();
        if (test.busy == PlayerState::Attack) controller->SetState(PlayerState::Idle);
        for (int frame = 0; frame < 60 && controller->GetState() == test.busy; ++frame) Frame();
        Frame();
        EXPECT_EQ(controller->GetState() == PlayerState::Dash, test.dashes)
            << static_cast<int>(test.busy) << " pressed after " << test.pressAfter;
        if (test.dashes) {
            EXPECT_EQ(PlayerVelocity().x, 30.0f);
        }
        Frames(60);
        ASSERT_EQ(controller->GetState(), PlayerState::Idle);
    }
}

TEST_F(PlayerControllerTest, DashStartsInsideTheLevelsVerticalRange) {
    GetLevelYRange() = {20.0f, -20.0f};
    world.GetComponent<Position>(player)->value.y = 25.0f;
    Hold(MoveRight);
    Press(Dash);
    EXPECT_EQ(world.GetComponent<Position>(player)->value.y, 17.0f);

    // A range never measured (no layer system) moves nobody.
    GetLevelYRange() = LevelYRange();
    Frames(40);
    world.GetComponent<Position>(player)->value.y = 25.0f;
    Press(Dash);
    EXPECT_EQ(world.GetComponent<Position>(player)->value.y, 25.0f);
}

struct HitCase {
    const char* name;
    float bulletDamage;  // < 0: no bullet on the other entity
    int hazardDamage;    // < 0: no hazard on the other entity
    int health;
    int healthAfter;
    PlayerState state;
};

TEST_F(PlayerControllerTest, HitsCostTheirDamageAndHurtOrKill) {
    const HitCase cases[] = {
        {"EnemyAttack", -1, -1, 100, 90, PlayerState::Hurt},
        {"KnightEnemyAttack (3)", -1, -1, 100, 90, PlayerState::Hurt},  // a substring test
        {"EnemyAttack", -1, -1, 11, 1, PlayerState::Hurt},
        {"EnemyAttack", -1, -1, 10, 0, PlayerState::Death},
        {"EnemyAttack", -1, 25, 100, 90, PlayerState::Hurt},  // the name comes first
        {"Lava", -1, 25, 100, 75, PlayerState::Hurt},
        {"Lava", -1, 30, 30, 0, PlayerState::Death},
        {"Bullet", 7.9f, -1, 100, 93, PlayerState::Hurt},  // truncated
        {"Bullet", 10.5f, -1, 100, 90, PlayerState::Hurt},
        {"Wall", -1, -1, 100, 100, PlayerState::Idle},
    };
    for (const HitCase& test : cases) {
        controller->SetState(PlayerState::Idle);
        controller->health = test.health;
        Entity other = Named(test.name);
        if (test.bulletDamage >= 0) {
            world.AddComponent<ObeliskBullet>(other)->damage = test.bulletDamage;
        }
        if (test.hazardDamage >= 0) world.AddComponent<Hazard>(other)->damage = test.hazardDamage;
        controller->OnCollisionEnter(other);
        EXPECT_EQ(controller->health, test.healthAfter) << test.name << " " << test.health;
        EXPECT_EQ(controller->GetState(), test.state) << test.name << " " << test.health;
    }
}

// Values no designer meant, on the player or the thing that hits it, saturate instead of wrapping.
TEST_F(PlayerControllerTest, ExtremeHitsSaturateAtTheLimitsOfHealth) {
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    const struct {
        int health;
        std::optional<int> hazardDamage;
        std::optional<float> bulletDamage;
        int healthAfter;
        PlayerState state;
    } cases[] = {
        {100, kLowest, std::nullopt, kHighest, PlayerState::Hurt},
        {kLowest + 5, 10, std::nullopt, kLowest, PlayerState::Death},
        {-5, kLowest, std::nullopt, kHighest - 4, PlayerState::Hurt},
        {100, std::nullopt, 3e9f, 100 - kHighest, PlayerState::Death},
        {100, std::nullopt, -1e10f, kHighest, PlayerState::Hurt},
        {100, std::nullopt, std::nanf(""), 100, PlayerState::Hurt},
    };
    for (const auto& test : cases) {
        controller->SetState(PlayerState::Idle);
        controller->health = test.health;
        Entity other = Named("Hostile");
        if (test.hazardDamage) world.AddComponent<Hazard>(other)->damage = *test.hazardDamage;
        if (test.bulletDamage)
            world.AddComponent<ObeliskBullet>(other)->damage = *test.bulletDamage;
        controller->OnCollisionEnter(other);
        EXPECT_EQ(controller->health, test.healthAfter) << test.health;
        EXPECT_EQ(controller->GetState(), test.state) << test.health;
    }
}

TEST_F(PlayerControllerTest, HitsWhileHurtOrDeadChangeNothing) {
    Entity attack = Named("EnemyAttack");
    for (PlayerState state : {PlayerState::Hurt, PlayerState::Death}) {
        controller->SetState(state);
        controller->OnCollisionEnter(attack);
        EXPECT_EQ(controller->health, 100);
        EXPECT_EQ(controller->GetState(), state);
    }
}

// A pool's box is the square round its disc: a player walking in at the square's corner is hurt
// only once its feet reach the disc, and once for the whole stay, or for a step back in during
// the mercy after its hurt.
TEST_F(PlayerControllerTest, APoolHurtsOnceThePlayerReachesItsDiscAndOncePerStay) {
    for (const char* system :
         {"CollisionSystem", "BehaviorPostCollisionSystem", "CollisionCleanup"}) {
        world.GetSystemManager().AddSystem(system);
    }
    Collider* box = world.AddComponent<Collider>(player);
    box->size = {1.2f, 0.8f};
    box->offset = {0.0f, 0.4f};
    world.AddComponent<Hazard>(Named("Lava"))->damage = 10;
    const float radius = Hazard::kDrawnRadius * Hazard::kSpriteScale;
    // Where the west end of the player's feet, the south-west corner of its box, is at the given
    // distance from the pool's centre, on the diagonal north-east of it.
    const auto cornerAt = [&](float distance) {
        const float corner = distance * std::sqrt(0.5f);
        world.GetComponent<Position>(player)->value = {corner + 0.6f, corner, 0.0f};
        Frame();
    };
    cornerAt(radius + 0.05f);
    ASSERT_FALSE(world.GetComponent<Collider>(player)->previousContacts.empty());
    EXPECT_EQ(controller->health, 100);
    cornerAt(radius - 0.05f);
    EXPECT_EQ(controller->health, 90);
    EXPECT_EQ(controller->GetState(), PlayerState::Hurt);
    Frames(30);
    cornerAt(radius - 0.5f);
    cornerAt(radius + 0.05f);
    cornerAt(radius - 0.05f);
    EXPECT_EQ(controller->health, 90);
    EXPECT_EQ(controller->GetState(), PlayerState::Idle);
    cornerAt(radius + 3.0f);
    ASSERT_TRUE(world.GetComponent<Collider>(player)->previousContacts.empty());
    // Straight back in during the mercy, as a player its hurt threw out of the pool steps back:
    // the same stumble. Once the mercy is over, a new one.
    ASSERT_TRUE(controller->IsSpared());
    cornerAt(radius - 0.05f);
    EXPECT_EQ(controller->health, 90);
    cornerAt(radius + 3.0f);
    Frames(30);
    cornerAt(radius - 0.05f);
    EXPECT_EQ(controller->health, 80);
}

// Walking into the pool at eight or at sixty frames a second, the player is hurt in the frame its
// feet first touch the disc as drawn, never a step before: a slow frame's longer step carries no
// hurt ahead of the picture, from the side or from above.
TEST_F(PlayerControllerTest, APoolHurtsWhereItsPictureIsAtAnyFrameRate) {
    AddCollisionStepAndFeet();
    const Entity lava = Named("Lava");
    world.AddComponent<Hazard>(lava)->damage = 10;
    world.GetComponent<Collider>(lava)->isTrigger = true;  // walked over, as the levels make it
    Position* position = world.GetComponent<Position>(player);
    position->value = glm::vec3(20.0f, 20.0f, 0.0f);
    const struct {
        int key;
        glm::vec2 from;
    } approaches[] = {{MoveRight, {-6.0f, -0.4f}}, {MoveDown, {0.0f, 5.0f}}};
    for (const float frame : {1.0f / 8.0f, 1.0f / 60.0f}) {
        for (const auto& approach : approaches) {
            Frames(60);
            controller->health = 100;
            position->value = glm::vec3(approach.from, 0.0f);
            Frame(frame);
            Hold(approach.key);
            bool hurt = false;
            for (int step = 0; step < 200 && !hurt; ++step) {
                const bool touching = DrawnShape::Reaches(world, lava, player);
                Frame(frame);
                hurt = controller->health < 100;
                EXPECT_EQ(hurt, touching) << frame << " " << approach.key << " at "
                                          << position->value.x << ", " << position->value.y;
                if (touching) break;
            }
            EXPECT_TRUE(hurt) << frame << " " << approach.key;
            Release(approach.key);
            position->value = glm::vec3(20.0f, 20.0f, 0.0f);
        }
    }
}

TEST_F(PlayerControllerTest, GodModeIgnoresEveryKindOfHit) {
    world.AddComponent<PlayerGodModeIndicator>(player);
    HandleKeyEvent(GLFW_KEY_G, GLFW_PRESS, true);
    Frame();
    HandleKeyEvent(GLFW_KEY_G, GLFW_RELEASE, false);
    ASSERT_TRUE(world.GetComponent<PlayerGodModeIndicator>(player)->IsEnabled());

    Entity attack = Named("EnemyAttack");
    Entity lava = Named("Lava");
    world.AddComponent<Hazard>(lava);
    Entity bullet = Named("Bullet");
    world.AddComponent<ObeliskBullet>(bullet)->damage = 10.0f;
    for (Entity* other : {&attack, &lava, &bullet}) controller->OnCollisionEnter(*other);
    EXPECT_EQ(controller->health, 100);
    EXPECT_EQ(controller->GetState(), PlayerState::Idle);
}

// The camera's vignette is switched every frame from the health; a camera without one is skipped.
TEST_F(PlayerControllerTest, LowHealthVignetteShowsBelowFifteenAndNotInDeath) {
    const Entity camera = Named("Camera");
    Frame();  // no vignette behaviour yet: nothing to switch
    world.AddComponent<PostProcessingComponent>(camera)->AddPass(
        rttr::type::get<DeathVignettePostProcessing>());
    world.AddComponent<DeathVignetteBehavior>(camera);
    auto* pass =
        world.GetComponent<PostProcessingComponent>(camera)->GetPass<DeathVignettePostProcessing>();
    struct Case {
        int health;
        PlayerState state;
        bool shown;
    };
    for (const Case& test : {Case{14, PlayerState::Idle, true}, Case{15, PlayerState::Idle, false},
                             Case{1, PlayerState::Death, false}}) {
        controller->health = test.health;
        controller->SetState(test.state);
        Frame(0.1f);  // a game time where the pulse is not at one of its zeros
        EXPECT_EQ(pass->intensity > 0.0f, test.shown) << test.health;
    }
}

TEST_F(PlayerControllerTest, HurtStandsStillForTheHitCooldownThenIdles) {
    Hold(MoveRight);
    Frame();
    Entity attack = Named("EnemyAttack");  // at the player's very middle: no side to throw it from
    controller->OnCollisionEnter(attack);
    EXPECT_EQ(PlayerVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(PlayerAnimation(), "hurt");

    Frames(23);  // 0.38 s of the 0.4 s
    EXPECT_EQ(controller->GetState(), PlayerState::Hurt);
    EXPECT_EQ(PlayerVelocity(), glm::vec3(0.0f));
    Frame(0.02f);
    EXPECT_EQ(controller->GetState(), PlayerState::Idle);  // even with the key still held
    EXPECT_EQ(PlayerVelocity(), glm::vec3(0.0f));
    Frame();
    EXPECT_EQ(controller->GetState(), PlayerState::Run);
}

// A hurt throws the player a short way straight away from what hurt it, turned to face it: from
// the spot a knight swung from (its blade reaching past the player's middle), a pool's middle or
// the way a shot flew (a fireball met past the player's middle in a long frame), through the
// collision step, as far at eight as at sixty frames a second, and never into a wall.
TEST_F(PlayerControllerTest, AHurtThrowsThePlayerAwayFromWhatHurtIt) {
    Collider* box = AddCollisionStepAndFeet();
    Position* at = world.GetComponent<Position>(player);
    const glm::vec2 middle = box->offset;  // of the player's box, standing at the origin
    constexpr float kThrow = PlayerController::kHurtThrowDistance;
    constexpr float kGap = 0.3f;  // between the player's box and a wall behind it
    const struct Case {
        const char* name;
        glm::vec2 source;  // where the hurt comes from, from the middle of the player's box
        enum { Knight, Pool, Shot } kind;  // swinging from there, lying there, flying from there
        bool wallBehind;
        float facing;  // 0: as before the hurt
    } cases[] = {
        {"knight on the left", {-2.5f, 0.0f}, Case::Knight, false, -1.0f},
        {"knight on the right", {2.5f, 0.0f}, Case::Knight, false, 1.0f},
        {"knight above", {0.0f, 2.0f}, Case::Knight, false, 0.0f},
        {"knight below", {0.0f, -2.0f}, Case::Knight, false, 0.0f},
        {"pool below on the left", {-1.5f, -1.5f}, Case::Pool, false, -1.0f},
        {"knight on the left, wall on the right", {-2.5f, 0.0f}, Case::Knight, true, -1.0f},
        {"fireball from the right", {2.5f, 0.0f}, Case::Shot, false, 1.0f},
        {"shot from above on the left", {-1.5f, 2.0f}, Case::Shot, false, -1.0f},
    };
    for (const float frame : {1.0f / 8.0f, 1.0f / 60.0f}) {
        for (const auto& test : cases) {
            SCOPED_TRACE(::testing::Message() << test.name << ", frames of " << frame << " s");
            at->value = glm::vec3(0.0f);
            controller->health = 100;
            const glm::vec2 from = middle + test.source;
            Entity hurting;
            if (test.kind == Case::Pool) {
                hurting = Named("Lava", from.x, from.y);
                world.AddComponent<Hazard>(hurting)->damage = 10;
                world.GetComponent<Collider>(hurting)->isTrigger = true;
            } else {
                // The blade's box reaches past the player's middle, away from the knight; the
                // shot is met past it.
                const glm::vec2 reach = middle - 0.25f * test.source;
                hurting = Named("EnemyAttack", reach.x, reach.y);
                Collider* swing = world.AddComponent<Collider>(hurting);
                swing->size = {3.0f, 3.0f};
                swing->isTrigger = true;
                if (test.kind == Case::Knight) {
                    world.AddComponent<AttackOrigin>(hurting)->point = from;
                } else {
                    world.AddComponent<Velocity>(hurting)->value =
                        glm::vec3(-8.0f * glm::normalize(test.source), 1.0f);
                }
            }
            Entity wall;
            if (test.wallBehind) {
                wall = Named("Wall", box->size.x / 2.0f + kGap + 0.5f, middle.y);
                world.AddComponent<Collider>(wall)->size = {1.0f, 4.0f};
            }
            const float facing = controller->GetFacing();
            Frame(frame);
            ASSERT_EQ(controller->GetState(), PlayerState::Hurt);
            world.DestroyEntity(hurting);  // a swing's box lasts one collision pass
            for (int step = 0; step < 100 && controller->GetState() == PlayerState::Hurt; ++step) {
                Frame(frame);
            }
            const glm::vec2 away = -glm::normalize(test.source);
            const glm::vec2 thrown = glm::vec2(at->value);
            if (test.wallBehind) {
                EXPECT_NEAR(thrown.x, kGap, 1e-2f) << "against the wall, never in it";
                EXPECT_LE(CollisionBox::Of(*box, at->value).max.x,
                          CollisionBox::Of(*world.GetComponent<Collider>(wall),
                                           world.GetComponent<Position>(wall)->value)
                              .min.x);
                world.DestroyEntity(wall);
            } else {
                EXPECT_NEAR(thrown.x, kThrow * away.x, 1e-3f);
                EXPECT_NEAR(thrown.y, kThrow * away.y, 1e-3f);
            }
            EXPECT_EQ(controller->GetFacing(), test.facing != 0.0f ? test.facing : facing);
            EXPECT_EQ(
                world.GetComponent<Scale>(player)->value.x<0.0f, controller->GetFacing()> 0.0f)
                << "the sprite faces the way the player does";
            // The mercy runs out before the next hurt.
            for (int step = 0; step < 100 && controller->IsSpared(); ++step) Frame(frame);
        }
    }
}

// After the hurt the player may move for half a second before it is hurt again, however long its
// frames (the part of the frame past the hurt's end counts towards it), though fresh hits (a swing
// that makes a hitbox every frame) come in every frame. Without that spell the next hit landed
// within a frame of the hurt's end, before a person could react.
TEST_F(PlayerControllerTest, AfterAHurtThePlayerMovesFreeOfHitsForHalfASecond) {
    constexpr double kHurt = 0.4;
    constexpr double kMercy = 0.5;
    for (const float frame : {1.0f / 60.0f, 1.0f / 64.0f, 1.0f / 30.0f, 0.1f, 0.125f, 0.2f, 0.3f}) {
        SCOPED_TRACE(::testing::Message() << "frames of " << frame << " s");
        controller->health = 100;
        Hold(MoveRight);
        Entity first = Named("EnemyAttack");
        controller->OnCollisionEnter(first);
        ASSERT_EQ(controller->GetState(), PlayerState::Hurt);
        double time = 0.0;
        double movedAt = -1.0;
        while (controller->health == 90 && time < 3.0) {
            Frame(frame);
            time += frame;
            if (movedAt < 0.0 && PlayerVelocity().x > 0.0f) movedAt = time;
            Entity fresh = Named("EnemyAttack");
            controller->OnCollisionEnter(fresh);
        }
        const double hurtAgainAt = time;
        // Movement comes back in the frame after the hurt ends.
        EXPECT_GE(movedAt, kHurt - kSameInstant);
        EXPECT_LT(movedAt, kHurt + 2 * frame - kSameInstant);
        EXPECT_GE(hurtAgainAt, kHurt + kMercy - kSameInstant);
        EXPECT_LT(hurtAgainAt, kHurt + kMercy + frame - kSameInstant);
        EXPECT_EQ(controller->health, 80);
        Release(MoveRight);
        Frames(60, 0.05f);  // the second hurt and its mercy run out
    }
}

// Enemy attacks and bullets come at the player; a hazard lies still and is walked into. One entered
// during the mercy hurts: met only on entering, it would otherwise never hurt the player in it.
TEST_F(PlayerControllerTest, TheMercySparesWhatComesAtThePlayerNotTheLavaItWalksInto) {
    Entity attack = Named("EnemyAttack");
    controller->OnCollisionEnter(attack);
    Frames(30);  // the hurt is over, the mercy is not
    ASSERT_EQ(controller->GetState(), PlayerState::Idle);
    ASSERT_TRUE(controller->IsSpared());
    Entity again = Named("EnemyAttack");
    Entity bullet = Named("Bullet");
    world.AddComponent<ObeliskBullet>(bullet)->damage = 10.0f;
    for (Entity* other : {&again, &bullet}) controller->OnCollisionEnter(*other);
    EXPECT_EQ(controller->health, 90);
    Entity lava = Named("Lava");
    world.AddComponent<Hazard>(lava)->damage = 25;
    controller->OnCollisionEnter(lava);
    EXPECT_EQ(controller->health, 65);
    EXPECT_EQ(controller->GetState(), PlayerState::Hurt);
}

TEST_F(PlayerControllerTest, HurtLeavesHitParticlesAtThePlayerForHalfASecond) {
    world.GetComponent<Position>(player)->value = {3.0f, 4.0f, 0.5f};
    Entity attack = Named("EnemyAttack");
    controller->OnCollisionEnter(attack);
    const Entity particles = world.GetEntityByName("PlayerHitParticles");
    ASSERT_TRUE(particles.IsValid());
    EXPECT_EQ(world.GetComponent<Position>(particles)->value, glm::vec3(3.0f, 4.0f, 0.51f));
    Frames(29);
    EXPECT_TRUE(world.GetEntityByName("PlayerHitParticles").IsValid());
    Frames(2);
    EXPECT_FALSE(world.GetEntityByName("PlayerHitParticles").IsValid());
}

TEST_F(PlayerControllerTest, WalkDustFollowsTheMovingPlayerAndStopsWithIt) {
    world.GetComponent<Position>(player)->value = {1.0f, 5.0f, 0.0f};
    Hold(MoveRight);
    Frame();
    const Entity dust = world.GetEntityByName("PlayerWalkParticles");
    ASSERT_TRUE(dust.IsValid());
    auto* emitter = world.GetComponent<ParticleSystemComponent>(dust);
    const float emission = emitter->emissionCount;
    EXPECT_GT(emission, 0.0f);
    Frame();
    EXPECT_EQ(glm::vec2(world.GetComponent<Position>(dust)->value),
              glm::vec2(world.GetComponent<Position>(player)->value) - glm::vec2(0.0f, 3.9f));

    Release(MoveRight);
    Frame();
    EXPECT_EQ(emitter->emissionCount, 0.0f);
    Hold(MoveUp);
    Frame();
    EXPECT_EQ(emitter->emissionCount, emission);
    EXPECT_EQ(world.GetEntityByName("PlayerWalkParticles (1)"), Entity());  // reused, not respawned

    // An emitter that lost its parts is left where it is.
    world.RemoveComponent<ParticleSystemComponent>(dust);
    world.RemoveComponent<Position>(dust);
    Frames(2);
    Release(MoveUp);
    Frame();
    EXPECT_EQ(world.GetEntityByName("PlayerWalkParticles"), dust);
}

// Effects whose archetypes are missing are skipped: no empty entity is left behind per attempt.
TEST_F(PlayerControllerTest, MissingEffectArchetypesSpawnNothing) {
    TemporaryFolder folder;
    ScopedWorkingDirectory inside(folder.Path());
    const std::size_t entities = world.GetEntityManager().GetEntityList().GetEntities().size();
    Hold(MoveRight);
    Frames(3);
    Entity attack = Named("EnemyAttack");
    controller->OnCollisionEnter(attack);
    Frames(3);
    EXPECT_EQ(world.GetEntityManager().GetEntityList().GetEntities().size(), entities + 1);
    EXPECT_EQ(controller->GetState(), PlayerState::Hurt);
}

TEST_F(PlayerControllerTest, MissingComponentIsReportedAndAddedAgain) {
    Frame();
    TakeLogText();
    world.RemoveComponent<Velocity>(player);
    Frame();  // removed at the end of this frame
    Frame();
    EXPECT_NE(TakeLogText().find("Player Controller is missing necessary component(s)."),
              std::string::npos);
    EXPECT_NE(world.GetComponent<Velocity>(player), nullptr);
}

// Without a main camera, or without a transition pass on it, no death transition can play: the
// game-over world follows the cooldown at once instead of leaving the dead player on screen.
TEST_F(PlayerControllerTest, DeathWithoutAMainCameraGoesToGameOverAfterTheCooldown) {
    ExpectGameOverRightAfterTheDeathCooldown();
}

TEST_F(PlayerControllerTest, DeathWithoutATransitionPassGoesToGameOverAfterTheCooldown) {
    const Entity camera = Named("Camera");
    Camera* view = world.AddComponent<Camera>(camera);
    GetMainCamera().Choose(view);
    GetMainCamera().Resolve(world, camera, world.GetComponent<Position>(camera), nullptr,
                            world.AddComponent<PostProcessingComponent>(camera));
    ExpectGameOverRightAfterTheDeathCooldown();
    GetMainCamera().Choose(nullptr);
}

TEST_F(PlayerControllerTest, DeathPlaysTheDeathTransitionOnTheMainCameraThenGoesToGameOver) {
    const Entity camera = CameraWithTransitionPass();
    GetMainCamera().Resolve(world, camera, world.GetComponent<Position>(camera), nullptr,
                            world.GetComponent<PostProcessingComponent>(camera));

    controller->health = 5;
    Entity attack = Named("EnemyAttack");
    controller->OnCollisionEnter(attack);
    Frames(31);  // the 0.5 s cooldown, then the transition starts
    const TransitionBehavior* transition = world.GetComponent<TransitionBehavior>(camera);
    ASSERT_NE(transition, nullptr);
    EXPECT_FALSE(transition->IsDone());
    Frames(85);  // 1.42 s of the 1.5 s
    EXPECT_TRUE(loadedWorlds.empty());
    Frames(10);
    EXPECT_EQ(loadedWorlds, std::vector<std::string>{"assets/Worlds/GameOver.world"});
    Frames(5);
    EXPECT_EQ(loadedWorlds.size(), 1u);  // asked for once
    GetMainCamera().Choose(nullptr);
}

// A death before the render step ever ran in the level (the first frame after a load) still fades
// through the camera the load chose, instead of cutting to the game-over world.
TEST_F(PlayerControllerTest, DeathBeforeTheFirstDrawStillPlaysTheTransition) {
    const Entity camera = CameraWithTransitionPass();
    controller->health = 5;
    Entity attack = Named("EnemyAttack");
    controller->OnCollisionEnter(attack);
    Frames(32);
    EXPECT_NE(world.GetComponent<TransitionBehavior>(camera), nullptr);
    EXPECT_TRUE(loadedWorlds.empty());
    GetMainCamera().Choose(nullptr);
}

}  // namespace
