#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/DebugDraw.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/CollisionSystem.h"
#include "game/gameplay/Velocity.h"
#include "support/CollisionScene.h"

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

using Ids = std::vector<Entity::Id>;

// A world running the named systems, stepped with a hand-set frame time.
class CollisionWorld {
public:
    explicit CollisionWorld(std::initializer_list<const char*> systems) {
        SetTimeScale(1.0f);
        for (const char* system : systems) world.GetSystemManager().AddSystem(system);
    }

    Entity Box(glm::vec2 position, glm::vec2 size = {1.0f, 1.0f}, bool trigger = false,
               std::optional<glm::vec2> velocity = std::nullopt) {
        const Entity entity = world.CreateEntity();
        world.AddComponent<Position>(entity)->value = glm::vec3(position, 0.0f);
        Collider* collider = world.AddComponent<Collider>(entity);
        collider->size = size;
        collider->isTrigger = trigger;
        if (velocity) world.AddComponent<Velocity>(entity)->value = glm::vec3(*velocity, 0.0f);
        return entity;
    }

    void Step(float dt) {
        SetFrameTime(dt);
        world.Update();
    }

    Ids Contacts(Entity entity) const {
        Ids ids;
        for (Entity other : world.GetComponent<Collider>(entity)->contacts) {
            ids.push_back(other.GetID());
        }
        return ids;
    }
    glm::vec3 VelocityOf(Entity entity) const {
        return world.GetComponent<Velocity>(entity)->value;
    }

    World world{"Test"};
};

struct BoxCase {
    const char* name;
    glm::vec3 positionA;
    glm::vec2 sizeA;
    glm::vec2 offsetA;
    glm::vec3 positionB;
    glm::vec2 sizeB;
    bool overlap;
};

TEST(CollisionSystemTest, BoxTest) {
    const BoxCase cases[] = {
        {"edges coincide", {0, 0, 0}, {2, 2}, {0, 0}, {2, 0, 0}, {2, 2}, true},
        {"corners touch", {0, 0, 0}, {2, 2}, {0, 0}, {2, 2, 0}, {2, 2}, true},
        {"a hair apart", {0, 0, 0}, {2, 2}, {0, 0}, {2.001f, 0, 0}, {2, 2}, false},
        {"apart on y only", {0, 0, 0}, {1, 1}, {0, 0}, {0, 1.5f, 0}, {1, 1}, false},
        {"offset carries the box onto the other",
         {0, 0, 0},
         {1, 1},
         {3, 0},
         {3, 0, 0},
         {1, 1},
         true},
        {"offset carries the box away", {0, 0, 0}, {1, 1}, {-3, 0}, {0.5f, 0, 0}, {1, 1}, false},
        {"point inside a box", {0, 0, 0}, {0, 0}, {0, 0}, {0.4f, 0.4f, 0}, {1, 1}, true},
        {"point on an edge", {0, 0, 0}, {0, 0}, {0, 0}, {0.5f, 0, 0}, {1, 1}, true},
        {"z plays no part", {0, 0, 0}, {1, 1}, {0, 0}, {0, 0, 100}, {1, 1}, true},
        {"NaN position", {NaN, 0, 0}, {1, 1}, {0, 0}, {0, 0, 0}, {1, 1}, false},
        {"NaN size", {0, 0, 0}, {NaN, 1}, {0, 0}, {0, 0, 0}, {1, 1}, false},
        {"NaN offset", {0, 0, 0}, {1, 1}, {0, NaN}, {0, 0, 0}, {1, 1}, false},
        {"infinite box reaches far",
         {0, 0, 0},
         {Infinity, Infinity},
         {0, 0},
         {1e30f, 0, 0},
         {1, 1},
         true},
    };
    for (const BoxCase& test : cases) {
        for (bool swapped : {false, true}) {
            Collider a, b;
            a.size = test.sizeA;
            a.offset = test.offsetA;
            b.size = test.sizeB;
            const bool overlap =
                swapped ? CollisionSystem::Overlaps(b, test.positionB, a, test.positionA)
                        : CollisionSystem::Overlaps(a, test.positionA, b, test.positionB);
            EXPECT_EQ(overlap, test.overlap) << test.name << (swapped ? " (swapped)" : "");
            EXPECT_EQ(a.collided, test.overlap) << test.name;
            EXPECT_EQ(b.collided, test.overlap) << test.name;
        }
    }
}

// Bodies that may move (they have a velocity, here a still one) touch each other.
TEST(CollisionSystemTest, ContactsListEveryOtherBoxOnceInAscendingIdOrder) {
    CollisionWorld scene({"CollisionSystem"});
    // Components arrive in an order unlike the ids: the step still goes by id.
    std::vector<Entity> stack;
    for (int index = 0; index < 4; ++index) stack.push_back(scene.world.CreateEntity());
    for (int index = 3; index >= 0; --index) {
        scene.world.AddComponent<Collider>(stack[index])->size = {1, 1};
        scene.world.AddComponent<Position>(stack[index])->value = {0.1f * index, 0, 0};
        scene.world.AddComponent<Velocity>(stack[index]);
    }
    const Entity far = scene.Box({50, 50});
    scene.Step(0.1f);

    EXPECT_EQ(scene.Contacts(stack[0]), (Ids{1, 2, 3}));
    EXPECT_EQ(scene.Contacts(stack[1]), (Ids{0, 2, 3}));
    EXPECT_EQ(scene.Contacts(stack[2]), (Ids{0, 1, 3}));
    EXPECT_EQ(scene.Contacts(stack[3]), (Ids{0, 1, 2}));
    EXPECT_EQ(scene.Contacts(far), Ids{});
    EXPECT_FALSE(scene.world.GetComponent<Collider>(far)->collided);
    EXPECT_TRUE(scene.world.GetComponent<Collider>(stack[0])->collided);
}

// A thousand identical 16 by 1 pieces stacked at one spot, and two more overlapping far off: boxes
// that stand still are never paired, so none of them lists another. A body in the stack meets
// every piece, each piece lists the body alone.
TEST(CollisionSystemTest, StandingBoxesNeverTouchEachOther) {
    CollisionWorld scene({"CollisionSystem"});
    std::vector<Entity> stack;
    for (int index = 0; index < 1000; ++index) stack.push_back(scene.Box({0, 0}, {16, 1}));
    const Entity left = scene.Box({40, 0});
    const Entity right = scene.Box({40.5f, 0});
    const Entity body = scene.Box({0, 0}, {1, 1}, false, glm::vec2(1, 0));
    scene.Step(0.1f);

    Ids pieces;
    for (Entity piece : stack) {
        pieces.push_back(piece.GetID());
        ASSERT_EQ(scene.Contacts(piece), Ids{body.GetID()});
    }
    EXPECT_EQ(scene.Contacts(body), pieces);
    EXPECT_EQ(scene.Contacts(left), Ids{});
    EXPECT_EQ(scene.Contacts(right), Ids{});
    EXPECT_FALSE(scene.world.GetComponent<Collider>(left)->collided);
}

// More colliders made between two steps than their list remembers changes of (a level's worth of
// walls built at once): the step takes them all, the first of them in front of the mover too.
TEST(CollisionSystemTest, CollidersMadeBeyondWhatTheListRemembersAreAllMet) {
    for (const int added : {1023, 1024, 1100, 2100}) {
        SCOPED_TRACE(added);
        CollisionWorld scene({"CollisionSystem"});
        const Entity mover = scene.Box({0, 0}, {1, 1}, false, glm::vec2(1, 0));
        scene.Step(0.1f);
        const Entity met = scene.Box({0.5f, 0});
        for (int wall = 1; wall < added; ++wall) scene.Box({10.0f * wall, 100.0f});
        scene.Step(0.1f);
        EXPECT_EQ(scene.Contacts(mover), Ids{met.GetID()});
        EXPECT_EQ(scene.Contacts(met), Ids{mover.GetID()});
    }
}

// A standing wall that the editor or a script moves stops a body where it now stands, in the
// first step after the move, and no longer where it stood.
TEST(CollisionSystemTest, AStandingBoxMovedIsMetWhereItNowStands) {
    CollisionWorld scene({"CollisionSystem", "PlayerCollision", "CollisionCleanup"});
    const Entity wall = scene.Box({50, 0});
    const Entity body = scene.Box({0, 0}, {1, 1}, false, glm::vec2(4, 0));
    const auto walk = [&] {
        scene.world.GetComponent<Velocity>(body)->value = {4, 0, 0};
        scene.Step(0.1f);
    };
    for (int frame = 0; frame < 3; ++frame) walk();
    glm::vec3& wallAt = scene.world.GetComponent<Position>(wall)->value;
    const float bodyX = scene.world.GetComponent<Position>(body)->value.x;
    wallAt.x = bodyX + 1.2f;  // 0.2 ahead: the step of 0.4 runs into it
    walk();
    EXPECT_FLOAT_EQ(scene.world.GetComponent<Position>(body)->value.x, bodyX + 0.2f - 1e-3f);
    EXPECT_EQ(scene.world.GetComponent<Collider>(body)->previousContacts, std::deque<Entity>{wall});

    wallAt.y = 10.0f;  // out of the way again
    walk();
    EXPECT_FLOAT_EQ(scene.world.GetComponent<Position>(body)->value.x, bodyX + 0.2f - 1e-3f + 0.4f);
}

// Two unit boxes: a mover at the origin and another box; which one gets the lower id varies.
struct BlockCase {
    const char* name;
    bool moverFirst;
    glm::vec2 moverVelocity;
    bool moverTrigger;
    glm::vec2 otherPosition;
    std::optional<glm::vec2> otherVelocity;
    bool otherTrigger;
    float dt;
    bool contact;
    // The velocity the mover keeps: a blocked one is cut to what brings it up to the box.
    glm::vec2 kept;
};

TEST(CollisionSystemTest, MoversAreBlockedBeforeRunningIntoSolidBoxes) {
    const std::optional<glm::vec2> still;
    const glm::vec2 stopped(0.0f);
    // The gap between the unit boxes at 0 and 2 is 1: half a second at 2 per second closes it.
    const glm::vec2 toGap(2, 0);
    const BlockCase cases[] = {
        {"runs into the box", true, {3, 0}, false, {2, 0}, still, false, 0.5f, true, toGap},
        {"reaches the box exactly", true, {2, 0}, false, {2, 0}, still, false, 0.5f, true, {2, 0}},
        {"stops short", true, {1, 0}, false, {2, 0}, still, false, 0.5f, false, {1, 0}},
        // A slow frame's long step would end past the box: it is stopped at the box all the same.
        {"steps through", true, {10, 0}, false, {2, 0}, still, false, 0.5f, true, toGap},
        {"steps through vertically", true, {0, 8}, false, {0, 2}, still, false, 0.5f, true, {0, 2}},
        {"passes beside", true, {0, 10}, false, {2, 2}, still, false, 0.5f, false, {0, 10}},
        {"moving away", true, {-3, 0}, false, {2, 0}, still, false, 0.5f, false, {-3, 0}},
        {"frame time 0", true, {30, 0}, false, {2, 0}, still, false, 0.0f, false, {30, 0}},
        {"mover has the higher id", false, {3, 0}, false, {2, 0}, still, false, 0.5f, true, toGap},
        {"vertical approach", true, {0, -3}, false, {0, -2}, still, false, 0.5f, true, {0, -2}},
        {"at a slant: the free axis goes on",
         true,
         {3, 1},
         false,
         {2, 0},
         still,
         false,
         0.5f,
         true,
         {2, 1}},
        // Meeting a corner on both axes in the same instant, the slower axis stops and the faster
        // goes on round the corner.
        {"meets a corner squarely",
         true,
         {3, 1},
         false,
         {1.75f, 1.25f},
         still,
         false,
         0.5f,
         true,
         {3, 0.498f}},
        // Standing on the lines of both of the corner's sides, no side is the one it slides along.
        {"against a corner on both axes",
         true,
         {3, 1},
         false,
         {1, 1},
         still,
         false,
         0.5f,
         true,
         {3, 0}},
        {"solid other is a trigger", true, {3, 0}, false, {2, 0}, still, true, 0.5f, false, {3, 0}},
        {"mover is a trigger", true, {3, 0}, true, {2, 0}, still, false, 0.5f, false, {3, 0}},
        {"overlapping trigger", true, {3, 0}, false, {0.5f, 0}, still, true, 0.5f, true, {3, 0}},
        // Once overlapping (or touching), only a push further in is stopped: otherwise a mover at
        // rest against a wall walked through it.
        {"overlapping solid, pushing in",
         true,
         {3, 0},
         false,
         {0.5f, 0},
         still,
         false,
         0.5f,
         true,
         stopped},
        {"overlapping solid, pushing in at a slant",
         true,
         {3, 2},
         false,
         {0.5f, 0},
         still,
         false,
         0.5f,
         true,
         {0, 2}},
        {"overlapping solid, moving apart",
         true,
         {-3, 0},
         false,
         {0.5f, 0},
         still,
         false,
         0.5f,
         true,
         {-3, 0}},
        {"touching solid, pushing in",
         true,
         {0.1f, 0},
         false,
         {1, 0},
         still,
         false,
         0.5f,
         true,
         stopped},
        {"touching solid, pushing in at a slant",
         true,
         {3, -3},
         false,
         {1, 0},
         still,
         false,
         0.5f,
         true,
         {0, -3}},
        {"touching solid, sliding along",
         true,
         {0, 3},
         false,
         {1, 0.5f},
         still,
         false,
         0.5f,
         true,
         {0, 3}},
        {"touching solid, the mover has the higher id",
         false,
         {0.1f, 0},
         false,
         {1, 0},
         still,
         false,
         0.5f,
         true,
         stopped},
        {"both move: the lower id is tried",
         true,
         {3, 0},
         false,
         {2, 0},
         glm::vec2(-3, 0),
         false,
         0.5f,
         true,
         toGap},
        {"both move: the higher id is not tried",
         false,
         {3, 0},
         false,
         {2, 0},
         glm::vec2(1, 0),
         false,
         0.5f,
         false,
         {3, 0}},
    };
    for (const BlockCase& test : cases) {
        CollisionWorld scene({"CollisionSystem"});
        Entity mover, other;
        if (test.moverFirst) {
            mover = scene.Box({0, 0}, {1, 1}, test.moverTrigger, test.moverVelocity);
            other = scene.Box(test.otherPosition, {1, 1}, test.otherTrigger, test.otherVelocity);
        } else {
            other = scene.Box(test.otherPosition, {1, 1}, test.otherTrigger, test.otherVelocity);
            mover = scene.Box({0, 0}, {1, 1}, test.moverTrigger, test.moverVelocity);
        }
        scene.Step(test.dt);

        EXPECT_EQ(scene.Contacts(mover), test.contact ? Ids{other.GetID()} : Ids{}) << test.name;
        EXPECT_EQ(scene.Contacts(other), test.contact ? Ids{mover.GetID()} : Ids{}) << test.name;
        // A blocked mover stops a hair short of the box, so rounding never carries it in.
        const glm::vec3 kept = scene.VelocityOf(mover);
        EXPECT_NEAR(kept.x, test.kept.x, 1e-2f) << test.name;
        EXPECT_NEAR(kept.y, test.kept.y, 1e-2f) << test.name;
        EXPECT_EQ(kept.z, 0.0f) << test.name;
        if (test.otherVelocity) {
            EXPECT_EQ(scene.VelocityOf(other), glm::vec3(*test.otherVelocity, 0)) << test.name;
        }
    }
}

// A body walked at a wall for four seconds, its box of any size and offset from its position, on
// frames of any length, at a wall of one piece, of four and a thin one, head on from each side and
// at a slant: the box the collider names never goes into the wall nor across it.
TEST(CollisionSystemTest, ABoxOfAnySizeAndOffsetStaysOutOfWalls) {
    const struct {
        glm::vec2 size, offset;
    } boxes[] = {{{1.2f, 0.8f}, {0.0f, 0.4f}},  {{1.8f, 0.8f}, {0.0f, -2.6f}},
                 {{1.8f, 1.6f}, {0.0f, -2.2f}}, {{1.8f, 1.6f}, {0.7f, -2.6f}},
                 {{0.3f, 0.2f}, {-1.0f, 3.0f}}, {{3.5f, 2.0f}, {2.0f, 1.5f}}};
    const struct {
        int pieces;
        float thickness;
    } walls[] = {{1, 1.0f}, {4, 1.0f}, {1, 0.4f}};
    // The wall stands across the way at the origin; each heading walks at it from 3 units off.
    const glm::vec2 headings[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {0.8f, 0.6f}};
    for (const auto& box : boxes) {
        for (const auto& wall : walls) {
            for (const glm::vec2 heading : headings) {
                for (const float dt : {1.0f / 60.0f, 0.125f, 0.5f, 2.0f}) {
                    SCOPED_TRACE(testing::Message()
                                 << "box " << box.size.x << " by " << box.size.y << " at "
                                 << box.offset.x << ", " << box.offset.y << "; " << wall.pieces
                                 << " pieces " << wall.thickness << " thick; heading " << heading.x
                                 << ", " << heading.y << "; frames of " << dt);
                    CollisionWorld scene({"CollisionSystem", "PlayerCollision"});
                    // Across the heading's main axis, long enough that a slide along it never
                    // reaches its end.
                    const int along = std::fabs(heading.x) > std::fabs(heading.y) ? 1 : 0;
                    const float length = 80.0f / static_cast<float>(wall.pieces);
                    for (int index = 0; index < wall.pieces; ++index) {
                        glm::vec2 centre(0.0f), size(wall.thickness);
                        centre[along] = -40.0f + (static_cast<float>(index) + 0.5f) * length;
                        size[along] = length;
                        scene.Box(centre, size);
                    }
                    glm::vec2 half(0.5f * wall.thickness);
                    half[along] = 40.0f;
                    const CollisionBox blocked{-half, half};
                    const glm::vec2 velocity = 12.0f * heading;
                    const Entity body =
                        scene.Box(-3.0f * heading - box.offset, box.size, false, velocity);
                    scene.world.GetComponent<Collider>(body)->offset = box.offset;
                    for (float time = 0.0f; time < 4.0f; time += dt) {
                        scene.world.GetComponent<Velocity>(body)->value = glm::vec3(velocity, 0);
                        scene.Step(dt);
                        const CollisionBox at =
                            CollisionBox::Of(*scene.world.GetComponent<Collider>(body),
                                             scene.world.GetComponent<Position>(body)->value);
                        const bool inside = at.min.x < blocked.max.x && blocked.min.x < at.max.x &&
                                            at.min.y < blocked.max.y && blocked.min.y < at.max.y;
                        // Which side of the wall's line the box's middle is on: it slides along
                        // the wall, never across.
                        const int across = 1 - along;
                        const float side = 0.5f * (at.min + at.max)[across] * heading[across];
                        ASSERT_FALSE(inside)
                            << time << " s in, at " << at.min.x << ", " << at.min.y;
                        ASSERT_LT(side, 0.0f) << time << " s in: across the wall";
                    }
                }
            }
        }
    }
}

// A mover walked into walls for some frames of one length, as a player holding the keys would:
// a 1.2 by 0.8 box, the player's.
struct SlideCase {
    const char* name;
    std::vector<std::pair<glm::vec2, glm::vec2>> walls;  // centre and size
    glm::vec2 start;
    glm::vec2 velocity;
    float dt;
    int frames;
    glm::vec2 end;
};

TEST(CollisionSystemTest, MoversSlideAlongWallsAndNeverPassThem) {
    using Walls = std::vector<std::pair<glm::vec2, glm::vec2>>;
    // A wall whose west side stands at x = 2, from y = -10 to 10.
    const Walls wall{{{2.5f, 0}, {1, 20}}};
    // The same wall in two pieces meeting at y = 0.
    const Walls pieces{{{2.5f, -5}, {1, 10}}, {{2.5f, 5}, {1, 10}}};
    // A wall a fifth of a unit thick, west side at x = 2.
    const Walls thin{{{2.1f, 0}, {0.2f, 20}}};
    // Against the wall the box's centre stands at x = 2 - 0.6.
    const float flush = 1.4f;
    const SlideCase cases[] = {
        {"diagonal into a wall, 60 frames a second",
         wall,
         {0, -2},
         {10, 10},
         1.0f / 60,
         30,
         {flush, 3}},
        {"diagonal into a wall, 8 frames a second", wall, {0, -2}, {10, 10}, 0.125f, 4, {flush, 3}},
        {"down and into a wall", wall, {0, 2}, {10, -10}, 0.125f, 4, {flush, -3}},
        {"along a wall of two pieces", pieces, {flush, -3}, {10, 10}, 0.125f, 4, {flush, 2}},
        {"along a wall of two pieces, downwards",
         pieces,
         {flush, 3},
         {10, -10},
         1.0f / 60,
         30,
         {flush, -2}},
        {"dash into a thin wall, 8 frames a second", thin, {-3, 0}, {30, 0}, 0.125f, 4, {flush, 0}},
        {"dash into a thin wall, one long frame", thin, {-3, 0}, {30, 0}, 0.5f, 1, {flush, 0}},
        {"dash at a slant past a thin wall", thin, {-3, -5}, {30, 2}, 0.125f, 4, {flush, -4}},
    };
    for (const SlideCase& test : cases) {
        CollisionWorld scene({"CollisionSystem", "PlayerCollision"});
        const Entity mover = scene.Box(test.start, {1.2f, 0.8f}, false, test.velocity);
        for (const auto& [centre, size] : test.walls) scene.Box(centre, size);
        for (int frame = 0; frame < test.frames; ++frame) {
            scene.world.GetComponent<Velocity>(mover)->value = glm::vec3(test.velocity, 0);
            scene.Step(test.dt);
        }
        const glm::vec3 end = scene.world.GetComponent<Position>(mover)->value;
        // A blocked mover stops a hair short of the wall.
        EXPECT_NEAR(end.x, test.end.x, 2e-3f) << test.name;
        EXPECT_NEAR(end.y, test.end.y, 2e-3f) << test.name;
    }
}

TEST(CollisionSystemTest, BlockedMoverStopsAgainstTheBoxAndOthersMoveOn) {
    CollisionWorld scene({"CollisionSystem", "PlayerCollision"});
    const Entity blocked = scene.Box({0, 0}, {1, 1}, false, glm::vec2(3, 0));
    scene.Box({2, 0});
    const Entity free = scene.Box({0, 10}, {1, 1}, false, glm::vec2(3, 0));
    scene.Step(0.5f);
    EXPECT_NEAR(scene.world.GetComponent<Position>(blocked)->value.x, 1.0f, 1e-3f);
    EXPECT_EQ(scene.world.GetComponent<Position>(free)->value, glm::vec3(1.5f, 10, 0));
}

struct MoveCase {
    const char* name;
    glm::vec3 start;
    glm::vec3 velocity;
    float dt;
    glm::vec3 end;
};

TEST(CollisionSystemTest, PlayerCollisionMovesByVelocityOnXAndYOnly) {
    const MoveCase cases[] = {
        {"half a second", {1, 1, 7}, {1, 2, 3}, 0.5f, {1.5f, 2, 7}},
        {"backwards", {0, 0, 0}, {-4, -2, 0}, 0.25f, {-1, -0.5f, 0}},
        {"frozen time", {1, 2, 3}, {5, 5, 5}, 0.0f, {1, 2, 3}},
    };
    for (const MoveCase& test : cases) {
        for (bool withCollider : {false, true}) {
            CollisionWorld scene({"PlayerCollision"});
            const Entity entity = scene.world.CreateEntity();
            scene.world.AddComponent<Position>(entity)->value = test.start;
            scene.world.AddComponent<Velocity>(entity)->value = test.velocity;
            if (withCollider) scene.world.AddComponent<Collider>(entity);
            scene.Step(test.dt);
            EXPECT_EQ(scene.world.GetComponent<Position>(entity)->value, test.end) << test.name;
        }
    }
}

TEST(CollisionSystemTest, ColliderWithoutPositionIsSkipped) {
    CollisionWorld scene({"CollisionSystem", "PlayerCollision"});
    const Entity left = scene.Box({0, 0}, {1, 1}, false, glm::vec2(0, 0));
    const Entity lost = scene.world.CreateEntity();
    scene.world.AddComponent<Collider>(lost)->size = {100, 100};
    scene.world.AddComponent<Velocity>(lost)->value = {1, 0, 0};
    const Entity right = scene.Box({0.5f, 0});
    scene.Step(0.5f);
    EXPECT_EQ(scene.Contacts(left), Ids{right.GetID()});
    EXPECT_EQ(scene.Contacts(right), Ids{left.GetID()});
    EXPECT_EQ(scene.Contacts(lost), Ids{});
}

// The editor's edit mode runs the collision step alone, every frame, without the clean-up.
TEST(CollisionSystemTest, ContactsStayBoundedInEditMode) {
    CollisionWorld scene({"CollisionSystem", "BehaviorPostCollisionSystem", "CollisionCleanup"});
    const Entity left = scene.Box({0, 0}, {1, 1}, false, glm::vec2(1, 0));
    const Entity right = scene.Box({0.5f, 0});
    SetFrameTime(0.0f);
    for (int frame = 0; frame < 100; ++frame) scene.world.UpdateEditorSystems();
    EXPECT_EQ(scene.Contacts(left), Ids{right.GetID()});
    EXPECT_EQ(scene.Contacts(right), Ids{left.GetID()});

    // Play starts from the same single contact.
    scene.Step(0.0f);
    EXPECT_EQ(scene.world.GetComponent<Collider>(left)->previousContacts,
              std::deque<Entity>{right});
}

TEST(CollisionSystemTest, EditorFormDrawsBoxesAndVelocities) {
    CollisionWorld scene({"CollisionSystem"});
    scene.Box({0, 0}, {1, 1}, true);
    scene.Box({5, 0}, {1, 1}, false, glm::vec2(1, 0));
    const Entity arrow = scene.world.CreateEntity();
    scene.world.AddComponent<Position>(arrow);
    scene.world.AddComponent<Velocity>(arrow)->value = {0, 1, 0};
    DebugDraw::Clear();
    scene.Step(0.1f);
    // Two boxes of four edges, two lines, two vertices each.
    EXPECT_EQ(DebugDraw::GetWorldVertexCount(), 2u * 8u + 2u * 2u);
    DebugDraw::Clear();
}

struct SystemCase {
    const char* name;
    int order;
    bool runsInEditor;
};

TEST(CollisionSystemTest, SystemsRegisterWithTheirOrders) {
    const SystemCase cases[] = {
        {"CollisionSystem", 50, true},   {"CollisionResolution", 75, false},
        {"EnemyCollision", 75, false},   {"PlayerCollision", 75, false},
        {"CollisionCleanup", 76, false}, {"DestroyableObjectSystem", 0, false},
    };
    World world{"Test"};
    for (const SystemCase& test : cases) {
        const rttr::type type = rttr::type::get_by_name(test.name);
        ASSERT_TRUE(type.is_valid()) << test.name;
        world.GetSystemManager().AddSystem(test.name);
        ASSERT_NE(world.GetSystem(type), nullptr) << test.name;
        EXPECT_EQ(world.GetSystem(type)->GetOrder(), test.order) << test.name;
        EXPECT_EQ(type.get_metadata(Metadata::RunEditor).is_valid(), test.runsInEditor)
            << test.name;
    }
    for (const char* component : {"DestroyableObject", "Collider", "Velocity", "Physics"}) {
        EXPECT_TRUE(rttr::type::get_by_name(component).create().is_valid()) << component;
    }
}

// The fast step against the plain pair loop on the same random scenes, odd boxes included, with
// colliders coming and going between the later steps: contacts, their order, flags, blocked
// velocities and moved positions must match bit for bit.
TEST(CollisionSystemTest, StepMatchesThePlainPairLoop) {
    std::size_t contacts = 0;
    for (int colliders : {2, 40, 400}) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            const bool odd = seed % 2 == 0;
            CollisionScene fast(colliders, seed, 0.1f, odd);
            CollisionScene plain(colliders, seed, 0.1f, odd);
            for (int step = 0; step < 8; ++step) {
                if (step >= 3) {
                    fast.Churn(seed * 100 + step);
                    plain.Churn(seed * 100 + step);
                }
                fast.Step();
                plain.PlainStep();
                ASSERT_TRUE(fast.Outcome() == plain.Outcome())
                    << colliders << " colliders, seed " << seed << ", step " << step;
                contacts += fast.ContactCount();
            }
        }
    }
    EXPECT_GT(contacts, 1000u);
}

}  // namespace
