#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/core/Collider.h"
#include "engine/core/Scale.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Velocity.h"

namespace {

// What the knight and the captain do alike, tried on both through their own state numbers.
struct Enemy {
    const char* archetype;
    int idle;
    int chase;
    int swing;
    int knockback;
    int death;
    float impact;  // enough to reach the enemy's knockback threshold
};

void PrintTo(const Enemy& enemy, std::ostream* out) {
    *out << enemy.archetype;
}

const Enemy kEnemies[] = {
    {"MeleeEnemy", EnemyBehavior::Idle, EnemyBehavior::Chase, EnemyBehavior::Attack,
     EnemyBehavior::Knockback, EnemyBehavior::Death, 5.0f},
    {"CaptainEnemy", CaptainBehavior::Idle, CaptainBehavior::Chase, CaptainBehavior::MeleeAttack,
     CaptainBehavior::Knockback, CaptainBehavior::Death, 8.0f},
};

// An arena run by the collision systems: a wall along x = -6, the player with its feet box, and
// one enemy whose aggro range is 7, as the level designers give the knights of a room.
class EnemyBodyTest : public EnemyFixture, public ::testing::WithParamInterface<Enemy> {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        AddCollisionsAndPlayerFeet();
        wall = world.CreateEntity();
        world.AddComponent<Position>(wall)->value = {-6.0f, 0.0f, 0.0f};
        world.AddComponent<Collider>(wall)->size = {1.0f, 40.0f};
        PlacePlayer({6.0f, -0.4f, 0.0f});
        enemy = world.InstantiateArchetype(GetParam().archetype);
        world.GetComponent<Position>(enemy)->value = {-2.0f, 2.3f,
                                                      0.0f};  // feet level with the player's
        SetAggroRange(7.0f);
    }

    void SetAggroRange(float range) {
        if (auto* knight = world.GetComponent<EnemyBehavior>(enemy)) knight->aggroRange = range;
        if (auto* captain = world.GetComponent<CaptainBehavior>(enemy)) captain->aggroRange = range;
    }
    int State() const {
        if (const auto* knight = world.GetComponent<EnemyBehavior>(enemy))
            return knight->GetState();
        return world.GetComponent<CaptainBehavior>(enemy)->GetState();
    }
    int& Health() {
        if (auto* knight = world.GetComponent<EnemyBehavior>(enemy)) return knight->health;
        return world.GetComponent<CaptainBehavior>(enemy)->health;
    }
    void SetState(int state) {
        if (auto* knight = world.GetComponent<EnemyBehavior>(enemy)) knight->SetState(state);
        if (auto* captain = world.GetComponent<CaptainBehavior>(enemy)) captain->SetState(state);
    }
    void Strike(float impact, float knockback, float damage = 10.0f) {
        Entity hitbox = Hitbox("PlayerHitbox", damage, impact, knockback, 0.25f);
        if (auto* knight = world.GetComponent<EnemyBehavior>(enemy))
            knight->OnCollisionEnter(hitbox);
        if (auto* captain = world.GetComponent<CaptainBehavior>(enemy))
            captain->OnCollisionEnter(hitbox);
    }
    CollisionBox BoxOf(Entity entity) const {
        return CollisionBox::Of(*world.GetComponent<Collider>(entity),
                                world.GetComponent<Position>(entity)->value);
    }
    // Runs frames while the condition holds, at most the limit; false when the limit ran out.
    bool FramesWhile(const std::function<bool()>& condition, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (!condition()) return true;
            Frame();
        }
        return !condition();
    }

    // Holds the enemy's box at the spot while it chases for two seconds: it then heads for the
    // player itself, not for the random spot near it that a chase makes for first. The captain's
    // shots pause its chase meanwhile.
    void ChaseFrom(glm::vec2 spot) {
        int chased = 0;
        ASSERT_TRUE(FramesWhile(
            [&] {
                PlaceEnemyBox(spot);
                if (State() == GetParam().chase) ++chased;
                return chased < 2 * 64 + 8;
            },
            8 * 64))
            << "the enemy did not chase";
    }
    Entity AddWall(glm::vec2 centre, glm::vec2 size) {
        const Entity wall = world.CreateEntity();
        world.AddComponent<Position>(wall)->value = {centre, 0.0f};
        world.AddComponent<Collider>(wall)->size = size;
        return wall;
    }
    // Moves the enemy so that its box's centre stands at the point.
    void PlaceEnemyBox(glm::vec2 centre) {
        const CollisionBox body = BoxOf(enemy);
        glm::vec3& position = world.GetComponent<Position>(enemy)->value;
        position.x += centre.x - 0.5f * (body.min.x + body.max.x);
        position.y += centre.y - 0.5f * (body.min.y + body.max.y);
    }

    Entity wall;
    Entity enemy;
};

// Thrown toward the wall far harder than the room is wide, the enemy stops at the wall as a
// walking body does, and though the knockback left it beyond its aggro range it comes back for the
// player that struck it. Once a wall stands between them it gives up.
TEST_P(EnemyBodyTest, AKnockbackStopsAtAWallAndTheChaseResumes) {
    Frames(4);
    ASSERT_EQ(State(), GetParam().idle) << "the player starts beyond the aggro range";
    Strike(GetParam().impact, 6.0f);
    Frame();
    ASSERT_EQ(State(), GetParam().knockback);
    const float wallFace = BoxOf(wall).max.x;
    ASSERT_TRUE(FramesWhile(
        [&] {
            EXPECT_GE(BoxOf(enemy).min.x, wallFace) << "inside the wall";
            return State() != GetParam().chase;
        },
        6 * 64));
    // Stopped short by at most the step that would have taken it in.
    EXPECT_LT(BoxOf(enemy).min.x, wallFace + 1.0f) << "thrown to the wall";
    Frames(64);
    EXPECT_EQ(State(), GetParam().chase) << "the chase goes on beyond the aggro range";

    PlacePlayer({-16.0f, -0.4f, 0.0f});  // beyond the wall and the range, as through a door
    Frames(8);
    EXPECT_EQ(State(), GetParam().idle);
}

// A throw carries the enemy as far at any frame rate: the blow stops a chase at once, and the
// throw's last, part frame moves the enemy only for the part it had. Rounded up to whole frames,
// with a frame's walk in the hurt frame, knights flew 10 to 25% further at 8 frames a second.
TEST_P(EnemyBodyTest, AKnockbackThrowsAsFarAtAnyFrameRate) {
    std::vector<float> thrown;
    for (const float frame : {1.0f / 60.0f, 1.0f / 30.0f, 0.125f, 0.2f}) {
        SCOPED_TRACE(::testing::Message() << "frames of " << frame << " s");
        Health() = 100;
        // Struck while walking, from the same spot: the throw's speed grows with the distance.
        const glm::vec3 from{12.0f, 2.3f, 0.0f};
        world.GetComponent<Position>(enemy)->value = from;
        SetState(GetParam().chase);
        Frame(frame);
        ASSERT_EQ(State(), GetParam().chase);
        ASSERT_NE(world.GetComponent<Velocity>(enemy)->value, glm::vec3(0.0f));
        world.GetComponent<Position>(enemy)->value = from;
        std::srand(1);  // the same hurt pose each time: half its length is the throw's
        Strike(GetParam().impact, 2.0f);
        Frame(frame);
        ASSERT_EQ(State(), GetParam().knockback);
        for (int step = 0; step < 100 && State() == GetParam().knockback; ++step) Frame(frame);
        ASSERT_NE(State(), GetParam().knockback);
        thrown.push_back(
            glm::distance(glm::vec2(from), glm::vec2(world.GetComponent<Position>(enemy)->value)));
        EXPECT_NEAR(thrown.back(), thrown.front(), 0.01f * thrown.front());
    }
    EXPECT_GT(thrown.front(), 1.0f) << "thrown at all";
}

// A swing hurts the player at most once, though the captain's is a fresh hitbox every frame and
// the player's hurt and mercy run out long before the swing does; the next swing, once the enemy
// has walked up to the player its hurt threw back, hurts again.
TEST_P(EnemyBodyTest, ASwingHurtsThePlayerAtMostOnce) {
    PlayerController* controller = world.AddComponent<PlayerController>(player);
    controller->health = 1000;
    controller->hitCooldown = 0.05f;
    // Swings of well over a second.
    if (auto* knight = world.GetComponent<EnemyBehavior>(enemy))
        knight->attackAnimationSpeed = 0.4f;
    if (auto* captain = world.GetComponent<CaptainBehavior>(enemy)) {
        captain->attackAnimationSpeed = 0.4f;
        // Its blade's blows alone: a bullet fired before a swing may land during it.
        captain->rangedAttackFrequency = 1000.0f;
        captain->Init();
    }
    world.GetComponent<Position>(enemy)->value = {2.5f, 2.3f, 0.0f};
    std::vector<int> hurtsPerSwing;
    int previousState = State();
    int previousHealth = controller->health;
    for (int frame = 0; frame < 10 * 64; ++frame) {
        Frame();
        if (State() == GetParam().swing && previousState != GetParam().swing) {
            hurtsPerSwing.push_back(0);
        }
        if (controller->health < previousHealth) {
            ASSERT_FALSE(hurtsPerSwing.empty()) << "hurt with no swing";
            ++hurtsPerSwing.back();
        }
        previousState = State();
        previousHealth = controller->health;
    }
    ASSERT_GE(hurtsPerSwing.size(), 3u);
    hurtsPerSwing.pop_back();  // the last may not have reached the player yet
    EXPECT_EQ(hurtsPerSwing, std::vector<int>(hurtsPerSwing.size(), 1));
}

// The level-one hall in small: the player waits under a ledge, and the enemy comes for it from
// beside the ledge's end, its body level with the ledge. Its diagonal step runs into the ledge's
// end; the enemy slides down along it instead of standing at the corner.
TEST_P(EnemyBodyTest, AChaseStoppedAtAWallsCornerSlidesAlongTheWall) {
    const Entity ledge = world.CreateEntity();
    world.AddComponent<Position>(ledge)->value = {4.0f, 1.0f, 0.0f};
    world.AddComponent<Collider>(ledge)->size = {8.0f, 1.0f};
    PlacePlayer({5.0f, -0.5f, 0.0f});
    SetAggroRange(12.0f);
    const CollisionBox end = BoxOf(ledge);
    const CollisionBox body = BoxOf(enemy);
    ASSERT_NO_FATAL_FAILURE(
        ChaseFrom({end.min.x - 0.02f - 0.5f * (body.max.x - body.min.x), end.max.y - 0.2f}));
    const CollisionBox atCorner = BoxOf(enemy);
    ASSERT_TRUE(FramesWhile(
        [&] {
            EXPECT_LT(BoxOf(enemy).max.x, end.min.x) << "inside the ledge";
            return atCorner.min.y - BoxOf(enemy).min.y < 0.3f;
        },
        2 * 64))
        << "the enemy stands at the corner, " << atCorner.min.y - BoxOf(enemy).min.y
        << " units down";
    EXPECT_EQ(State(), GetParam().chase);
}

// A wall met square - the short side of the level-one column, with the player straight beyond
// it, or the long side of a wall with the player level with the enemy behind it - leaves no axis
// to slide along: the enemy goes round the wall instead of walking in place against it, and comes
// to swing at the player.
TEST_P(EnemyBodyTest, AChaseMetSquareByAWallGoesRoundIt) {
    using Box = CollisionBox;
    const struct {
        const char* what;
        glm::vec2 wallCentre, wallSize;
        // Where the enemy's box centre is set, just clear of the wall, given half its size.
        glm::vec2 (*against)(const Box& wall, glm::vec2 half);
        glm::vec3 player;
    } cases[] = {
        {"the short side of a column",
         {2.0f, -4.0f},
         {1.0f, 6.0f},
         [](const Box& wall, glm::vec2 half) {
             return glm::vec2(2.1f, wall.max.y + 0.02f + half.y);
         },
         {2.1f, -10.0f, 0.0f}},
        {"the long side of a wall",
         {2.0f, -3.0f},
         {1.0f, 8.0f},
         [](const Box& wall, glm::vec2 half) {
             return glm::vec2(wall.max.x + 0.02f + half.x, -4.5f);
         },
         {-2.0f, -4.9f, 0.0f}},
    };
    SetAggroRange(15.0f);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const Entity column = AddWall(test.wallCentre, test.wallSize);
        PlacePlayer(test.player);
        SetState(GetParam().idle);
        const CollisionBox wallBox = BoxOf(column);
        const CollisionBox body = BoxOf(enemy);
        ASSERT_NO_FATAL_FAILURE(ChaseFrom(test.against(wallBox, 0.5f * (body.max - body.min))));
        const bool swung = FramesWhile(
            [&] {
                const CollisionBox at = BoxOf(enemy);
                EXPECT_FALSE(at.min.x < wallBox.max.x && wallBox.min.x < at.max.x &&
                             at.min.y < wallBox.max.y && wallBox.min.y < at.max.y)
                    << "inside the wall";
                return State() != GetParam().swing;
            },
            8 * 64);
        EXPECT_TRUE(swung) << "the enemy stands at the wall, its box at " << BoxOf(enemy).min.x
                           << ", " << BoxOf(enemy).min.y;
        world.DestroyEntity(column);
        Frame();
    }
}

// A wall as designers build one, of pieces: four 8 by 1 boxes in a row (the shipped "Wall"), or a
// row of 1 by 1 tiles, beside the same wall in one piece. The enemy stands above the wall and the
// player below it, a piece's length to the side of the enemy, toward the wall's nearer end: the way
// round is by that end, though the piece the enemy meets may be rounded sooner by its other end -
// where the next piece stops the enemy again. The enemy goes round the whole wall, and only round
// it: a wall that the row meets across its end (the arena's west wall) is no part of the row.
TEST_P(EnemyBodyTest, AChaseGoesRoundAWallBuiltOfPieces) {
    const struct {
        const char* what;
        float west;  // where the wall begins
        int pieces;
        float enemyX;
    } cases[] = {{"one long wall", 0.0f, 1, 13.0f},
                 {"four 8 by 1 walls", 0.0f, 4, 13.0f},
                 {"a row of 1 by 1 tiles", 0.0f, 32, 13.0f},
                 {"four 8 by 1 walls from the arena's west wall", -5.5f, 4, 19.0f}};
    constexpr float kLength = 32.0f;
    constexpr float kWallY = -4.0f;
    SetAggroRange(25.0f);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<Entity> pieces;
        const float length = kLength / static_cast<float>(test.pieces);
        for (int index = 0; index < test.pieces; ++index) {
            const float x = test.west + (static_cast<float>(index) + 0.5f) * length;
            pieces.push_back(AddWall({x, kWallY}, {length, 1.0f}));
        }
        const float east = test.west + kLength;
        const float towardNearerEnd = test.enemyX - test.west < east - test.enemyX ? -8.0f : 8.0f;
        PlacePlayer({test.enemyX + towardNearerEnd, -10.0f, 0.0f});
        SetState(GetParam().idle);
        const CollisionBox body = BoxOf(enemy);
        ASSERT_NO_FATAL_FAILURE(
            ChaseFrom({test.enemyX, kWallY + 0.52f + 0.5f * (body.max.y - body.min.y)}));
        const float wallBottom = kWallY - 0.5f;
        const bool round = FramesWhile(
            [&] {
                const CollisionBox at = BoxOf(enemy);
                EXPECT_FALSE(at.min.x < east && test.west < at.max.x && at.min.y < kWallY + 0.5f &&
                             wallBottom < at.max.y)
                    << "inside the wall";
                return at.max.y > wallBottom;
            },
            15 * 64);
        EXPECT_TRUE(round) << "after 15 s the enemy is still above the wall, its box at "
                           << BoxOf(enemy).min.x << ", " << BoxOf(enemy).min.y;
        for (Entity piece : pieces) world.DestroyEntity(piece);
        Frame();
    }
}

// Shut in a small walled room, an enemy whose player waits outside has no way round: it gives the
// chase up and stands, rather than walking in place, and tries again only when the player moves.
TEST_P(EnemyBodyTest, AChaseWithNoWayRoundIsGivenUp) {
    // The room's west side is the arena's wall.
    AddWall({-3.0f, 2.0f}, {5.0f, 1.0f});
    AddWall({-3.0f, -4.0f}, {5.0f, 1.0f});
    AddWall({0.0f, -1.0f}, {1.0f, 7.0f});
    PlacePlayer({-10.0f, -1.4f, 0.0f});
    SetAggroRange(12.0f);
    PlaceEnemyBox({-3.0f, -1.0f});  // in the middle of the room, clear of its walls
    ASSERT_TRUE(FramesWhile([&] { return State() != GetParam().chase; }, 4 * 64));
    ASSERT_TRUE(FramesWhile([&] { return State() != GetParam().idle; }, 10 * 64))
        << "still chasing";
    const glm::vec3 stood = world.GetComponent<Position>(enemy)->value;
    for (int frame = 0; frame < 2 * 64; ++frame) {
        Frame();
        ASSERT_EQ(State(), GetParam().idle) << "chasing again after " << frame << " frames";
    }
    EXPECT_EQ(world.GetComponent<Position>(enemy)->value, stood);
    // The player moved: the enemy tries again, finds no way still and stands where it stood.
    PlacePlayer({-10.0f, -4.0f, 0.0f});
    bool chased = false;
    for (int frame = 0; frame < 64; ++frame) {
        Frame();
        chased = chased || State() == GetParam().chase;
    }
    EXPECT_TRUE(chased) << "the player moved";
    EXPECT_EQ(State(), GetParam().idle);
    // Its depth follows the player's feet; where it stands does not change.
    EXPECT_EQ(glm::vec2(world.GetComponent<Position>(enemy)->value), glm::vec2(stood));
}

// An enemy the player never struck keeps to its aggro range.
TEST_P(EnemyBodyTest, AnUnprovokedEnemyStaysWithinItsRange) {
    Frames(64);
    EXPECT_EQ(State(), GetParam().idle);
    PlacePlayer({3.0f, -0.4f, 0.0f});
    Frames(4);
    EXPECT_EQ(State(), GetParam().chase);
    PlacePlayer({12.0f, -0.4f, 0.0f});
    Frames(4);
    EXPECT_EQ(State(), GetParam().idle);
}

// Values no designer meant, on the enemy or on the blow, saturate instead of wrapping round: a
// dying enemy is never brought back to full health by one more blow, nor a healthy one killed by
// a blow that heals.
TEST_P(EnemyBodyTest, ExtremeHitsSaturateAtTheLimitsOfHealth) {
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    const struct {
        int health;
        float damage;
        int left;
    } cases[] = {
        {kLowest + 5, 10.0f, kLowest},
        {kHighest - 5, -10.0f, kHighest},
        {100, 3e9f, 100 - kHighest},
        {100, -1e10f, kHighest},
        {-5, -std::numeric_limits<float>::infinity(), kHighest - 4},
        {100, std::nanf(""), 100},
    };
    for (const auto& test : cases) {
        SetState(GetParam().idle);
        Health() = test.health;
        Strike(0.0f, 0.0f, test.damage);
        EXPECT_EQ(Health(), test.left) << test.health << " hit for " << test.damage;
    }
}

// The shadow and the stun marker go with the dissolving body, the captain's as the knight's, not
// when the corpse is removed a second after the dissolve.
TEST_P(EnemyBodyTest, CompanionsGoWithTheDissolvingBody) {
    if (auto* knight = world.GetComponent<EnemyBehavior>(enemy)) knight->Start();
    if (auto* captain = world.GetComponent<CaptainBehavior>(enemy)) captain->Start();
    ASSERT_EQ(CountNamed("EnemyShadow"), 1);
    Health() = 0;
    SetState(GetParam().death);
    Frames(3 * 64 + 33);  // 3.52 seconds of dissolve: 0.48 left
    EXPECT_EQ(CountNamed("EnemyShadow"), 0);
    EXPECT_EQ(CountNamed("SpiralStun_Enemy"), 0);
    EXPECT_TRUE(world.GetComponent<Collider>(enemy) != nullptr) << "the body is not removed yet";
}

// A dying enemy falls to the side its scale points to, and turns to fall the other way when a
// wall stands within its length on that side - unless one stands on the other side too, where it
// would lie through that wall instead.
TEST_P(EnemyBodyTest, ADyingEnemyFallsWhereNoWallStands) {
    const struct {
        const char* what;
        bool wallOnTheRight;
        float scaleX;  // negative falls left, toward the arena's wall 2.4 units away
        float fallenScaleX;
    } cases[] = {
        {"a wall where it falls", false, -5.0f, 5.0f},
        {"walls on both sides", true, -5.0f, -5.0f},
        {"no wall where it falls", false, 5.0f, 5.0f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        world.DestroyEntity(enemy);
        enemy = world.InstantiateArchetype(GetParam().archetype);
        PlaceEnemyBox({-3.5f, 0.0f});
        const Entity right = test.wallOnTheRight ? AddWall({-1.5f, 0.0f}, {1.0f, 10.0f}) : Entity();
        Frame();  // the walls stand as the collision step knows them
        world.GetComponent<Scale>(enemy)->value.x = test.scaleX;
        Health() = 0;
        SetState(GetParam().death);
        EXPECT_EQ(world.GetComponent<Scale>(enemy)->value.x, test.fallenScaleX);
        if (test.wallOnTheRight) world.DestroyEntity(right);
    }
}

// The player walking up to an enemy stops with its feet as near to the enemy's (the middle of its
// shadow) from above as from below, as near as the player's own feet box lets it: the enemy's box
// is the ground under its feet as the player's is, not a box reaching up its legs.
TEST_P(EnemyBodyTest, ThePlayerComesAsNearAnEnemysFeetFromAboveAsFromBelow) {
    if (auto* knight = world.GetComponent<EnemyBehavior>(enemy)) knight->Start();
    if (auto* captain = world.GetComponent<CaptainBehavior>(enemy)) captain->Start();
    SetAggroRange(0.0f);  // unprovoked, it stands still
    const Entity shadow = world.GetEntityByName("EnemyShadow");
    ASSERT_TRUE(shadow.IsValid());
    const glm::vec2 soles = world.GetComponent<Position>(shadow)->value;
    constexpr float kSpeed = 10.0f;
    const float feetDepth = world.GetComponent<Collider>(player)->size.y;
    float gaps[2] = {};
    const float sides[2] = {1.0f, -1.0f};  // from above, from below
    for (int side = 0; side < 2; ++side) {
        PlacePlayer({soles.x, soles.y + 4.0f * sides[side], 0.0f});
        float last = INFINITY;
        ASSERT_TRUE(FramesWhile(
            [&] {
                world.GetComponent<Velocity>(player)->value = {0.0f, -kSpeed * sides[side], 0.0f};
                const float y = world.GetComponent<Position>(player)->value.y;
                const bool moved = y != last;
                last = y;
                return moved;
            },
            2 * 64));
        gaps[side] = std::fabs(last - soles.y);
        EXPECT_LE(gaps[side], feetDepth + kSpeed * kStep)
            << (side == 0 ? "from above" : "from below") << ": stopped " << gaps[side]
            << " from the enemy's feet";
    }
    EXPECT_NEAR(gaps[0], gaps[1], kSpeed * kStep)
        << "from above " << gaps[0] << ", below " << gaps[1];
}

// A chasing enemy comes up to the player's box and no further, from whichever side it comes: the
// collision step tests only the player, the first of the pair, as the mover, so nothing else keeps
// the enemy from walking on until it stands on the player. One that meets the box at a corner goes
// on along it until it can swing; one that never swings stays at the box.
TEST_P(EnemyBodyTest, AChasingEnemyComesUpToThePlayersBoxAndNoFurther) {
    SetAggroRange(20.0f);
    const struct {
        glm::vec2 from;  // where the enemy's box starts its chase; the player's box is at (6, 0)
        bool swings;
    } approaches[] = {
        {{1.0f, 0.0f}, true},   // level with the player
        {{12.0f, 2.0f}, true},  // above and to the side, meeting the box near its corner
        {{7.0f, 6.0f}, true},   // from above
        {{5.0f, -5.0f}, true},  // from below
        {{1.0f, 1.0f}, false},
        {{6.0f, 5.0f}, false},  // straight down onto it: no axis leads on, and it stops
    };
    auto* knight = world.GetComponent<EnemyBehavior>(enemy);
    auto* captain = world.GetComponent<CaptainBehavior>(enemy);
    const float range =
        knight != nullptr ? static_cast<float>(knight->attackRange) : captain->attackRange;
    for (const auto& approach : approaches) {
        SetState(GetParam().idle);
        if (knight != nullptr) knight->attackRange = approach.swings ? static_cast<int>(range) : 0;
        if (captain != nullptr) captain->attackRange = approach.swings ? range : 0.0f;
        ASSERT_NO_FATAL_FAILURE(ChaseFrom(approach.from));
        float deepest = -INFINITY;
        bool swung = false;
        for (int frame = 0; frame < 4 * 64 && !swung; ++frame) {
            Frame();
            swung = State() == GetParam().swing;
            const CollisionBox a = BoxOf(enemy);
            const CollisionBox b = BoxOf(player);
            const glm::vec2 depth = glm::min(a.max, b.max) - glm::max(a.min, b.min);
            deepest = std::max(deepest, std::min(depth.x, depth.y));
        }
        const std::string from = "from (" + std::to_string(approach.from.x) + ", " +
                                 std::to_string(approach.from.y) + ")";
        EXPECT_EQ(swung, approach.swings) << from;
        if (!approach.swings) {
            EXPECT_GT(deepest, -0.1f) << from << ": it did not come up";
        }
        EXPECT_LT(deepest, 0.1f) << from << ": it walked into the player";
    }
}

// Its side against the side of the player's box and a little below it, the enemy's chase is
// stopped on x, its faster axis, by the box: it goes on along y, which the box leaves free, rather
// than standing at the box's side.
TEST_P(EnemyBodyTest, AChaseBlockedOnXByThePlayersBoxGoesOnAlongY) {
    SetAggroRange(20.0f);
    if (auto* knight = world.GetComponent<EnemyBehavior>(enemy)) knight->attackRange = 0;
    if (auto* captain = world.GetComponent<CaptainBehavior>(enemy)) captain->attackRange = 0.0f;
    const CollisionBox feet = BoxOf(player);
    const glm::vec2 half = 0.5f * (BoxOf(enemy).max - BoxOf(enemy).min);
    const glm::vec2 start(feet.min.x - 0.02f - half.x, 0.5f * (feet.min.y + feet.max.y) - 0.5f);
    ASSERT_NO_FATAL_FAILURE(ChaseFrom(start));
    Frames(32);
    const CollisionBox at = BoxOf(enemy);
    EXPECT_GT(0.5f * (at.min.y + at.max.y) - start.y, 0.2f)
        << "the enemy stands at the box's side, its box at " << at.min.x << ", " << at.min.y;
    EXPECT_LE(at.max.x, feet.min.x + 0.1f) << "it walked into the player";
}

INSTANTIATE_TEST_SUITE_P(KnightAndCaptain, EnemyBodyTest, ::testing::ValuesIn(kEnemies),
                         [](const auto& info) { return std::string(info.param.archetype); });

// A knight below the middle of a 16 by 1 wall, its box just clear of it, and the player standing
// above the wall: the wall built of any number of pieces, the knight's box of any size.
struct WallRound {
    int pieces;
    glm::vec2 box;
};

void PrintTo(const WallRound& test, std::ostream* out) {
    *out << test.pieces << " pieces, box " << test.box.x << " by " << test.box.y;
}

class ChaseRoundAWallTest : public EnemyFixture, public ::testing::WithParamInterface<WallRound> {
protected:
    static constexpr float kHalfLength = 8.0f;

    void SetUp() override {
        EnemyFixture::SetUp();
        AddCollisionsAndPlayerFeet();
        const float length = 2.0f * kHalfLength / static_cast<float>(GetParam().pieces);
        for (int index = 0; index < GetParam().pieces; ++index) {
            const Entity piece = world.CreateEntity();
            const float x = -kHalfLength + (static_cast<float>(index) + 0.5f) * length;
            world.AddComponent<Position>(piece)->value = {x, 0.0f, 0.0f};
            world.AddComponent<Collider>(piece)->size = {length, 1.0f};
        }
        PlacePlayer({0.0f, 3.6f, 0.0f});
        knight = world.InstantiateArchetype("MeleeEnemy");
        auto* behavior = world.GetComponent<EnemyBehavior>(knight);
        behavior->aggroRange = 30.0f;
        behavior->attackRange = 0;  // it walks on to the player rather than swinging at the wall
        Collider* box = world.GetComponent<Collider>(knight);
        // The soles stay where they are: the box grows up from them.
        box->offset.y += 0.5f * (GetParam().box.y - box->size.y);
        box->size = GetParam().box;
    }

    CollisionBox Box() const {
        return CollisionBox::Of(*world.GetComponent<Collider>(knight),
                                world.GetComponent<Position>(knight)->value);
    }
    // Moves the knight so that its box's top stands just below the wall's middle.
    void HoldBelowTheWall() {
        const CollisionBox box = Box();
        glm::vec3& position = world.GetComponent<Position>(knight)->value;
        position.x -= 0.5f * (box.min.x + box.max.x);
        position.y += -0.52f - box.max.y;
    }

    Entity knight;
};

// The knight goes round the wall by one end and comes up on the player's side, never turning
// back along the wall: turning back below it leaves the knight shuttling there for good.
TEST_P(ChaseRoundAWallTest, TheKnightGoesRoundTheWallWithoutTurningBack) {
    // Two seconds held in place: the chase then heads for the player itself, not for the random
    // spot near it that a chase makes for first.
    for (int frame = 0; frame < 2 * 64 + 8; ++frame) {
        HoldBelowTheWall();
        Frame();
    }
    ASSERT_EQ(world.GetComponent<EnemyBehavior>(knight)->GetState(), EnemyBehavior::Chase);
    float heading = 0.0f;
    int turns = 0;
    bool round = false;
    for (int frame = 0; frame < 20 * 64 && !round; ++frame) {
        Frame();
        const CollisionBox at = Box();
        EXPECT_FALSE(at.min.x < kHalfLength && -kHalfLength < at.max.x && at.min.y < 0.5f &&
                     -0.5f < at.max.y)
            << "inside the wall at " << at.min.x << ", " << at.min.y;
        const float vx = world.GetComponent<Velocity>(knight)->value.x;
        const float centre = 0.5f * (at.min.x + at.max.x);
        const bool underTheWall = at.max.y <= -0.5f && std::fabs(centre) < kHalfLength;
        if (underTheWall && vx != 0.0f) {
            if (heading != 0.0f && (vx > 0.0f) != (heading > 0.0f)) ++turns;
            heading = vx;
        }
        round = at.min.y > 0.5f;
    }
    EXPECT_TRUE(round) << "after 20 s the knight is below the wall, its box at " << Box().min.x
                       << ", " << Box().min.y;
    EXPECT_EQ(turns, 0) << "the knight turned back below the wall";
}

// The player stands on the wall's far side at its east end, where a wall dropping from that end
// shuts the way round it: the knight sets off east, is turned back by that wall, goes round the
// west end, and comes back along the far side to the player.
TEST_P(ChaseRoundAWallTest, APlayerOnTheFarSideIsReachedBackAlongThatSide) {
    const Entity shut = world.CreateEntity();
    world.AddComponent<Position>(shut)->value = {kHalfLength + 0.5f, -10.0f, 0.0f};
    world.AddComponent<Collider>(shut)->size = {1.0f, 21.0f};
    PlacePlayer({kHalfLength + 0.95f, 0.52f, 0.0f});
    for (int frame = 0; frame < 2 * 64 + 8; ++frame) {
        HoldBelowTheWall();
        Frame();
    }
    ASSERT_EQ(world.GetComponent<EnemyBehavior>(knight)->GetState(), EnemyBehavior::Chase);
    const CollisionBox feet = CollisionBox::Of(*world.GetComponent<Collider>(player),
                                               world.GetComponent<Position>(player)->value);
    bool reached = false;
    for (int frame = 0; frame < 30 * 64 && !reached; ++frame) {
        Frame();
        const CollisionBox at = Box();
        const glm::vec2 gap = glm::max(at.min - feet.max, feet.min - at.max);
        reached = std::max(gap.x, gap.y) < 0.2f;
    }
    EXPECT_TRUE(reached) << "after 30 s the knight's box is at " << Box().min.x << ", "
                         << Box().min.y;
}

// The shipped knight's box, the collider's own 1.8 by 1.6, and boxes far smaller and larger.
const glm::vec2 kBoxes[] = {{1.8f, 0.8f}, {1.8f, 1.6f}, {0.5f, 0.4f}, {3.5f, 2.0f}};

std::vector<WallRound> WallRoundCases() {
    std::vector<WallRound> cases;
    for (const int pieces : {1, 2, 3, 4, 10, 100, 1000}) {
        for (const glm::vec2 box : kBoxes) cases.push_back({pieces, box});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(PiecesAndBoxes, ChaseRoundAWallTest, ::testing::ValuesIn(WallRoundCases()),
                         [](const auto& info) {
                             const WallRound& test = info.param;
                             return std::to_string(test.pieces) + "Pieces_Box" +
                                    std::to_string(static_cast<int>(test.box.x * 10)) + "x" +
                                    std::to_string(static_cast<int>(test.box.y * 10));
                         });

}  // namespace
