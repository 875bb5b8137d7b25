#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/ChasePath.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/MotionLimits.h"
#include "game/gameplay/PathSearch.h"
#include "game/gameplay/WallGrid.h"

namespace {

struct Piece {
    glm::vec2 centre;
    glm::vec2 size;
};

// A knight and the player with walls between them, as a designer may build them; where the knight
// stands is its box's centre, where the player stands its soles.
struct WallShape {
    const char* name;
    std::vector<Piece> pieces;
    glm::vec2 knight;
    glm::vec2 player;
    // False when no way leads from the knight to the player: the chase must be given up.
    bool open;
    // Game time within which the knight comes to swing, or gives up.
    float seconds;
};

std::vector<Piece> Diagonal(int count, float step, float size) {
    std::vector<Piece> pieces;
    const float first = -0.5f * step * static_cast<float>(count - 1);
    for (int index = 0; index < count; ++index) {
        const float at = first + step * static_cast<float>(index);
        pieces.push_back({{at, at}, {size, size}});
    }
    return pieces;
}

std::vector<Piece> Stacked(int count) {
    return std::vector<Piece>(static_cast<std::size_t>(count), Piece{{0.0f, 0.0f}, {16.0f, 1.0f}});
}

// Steps three long and one high, each overlapping the one below by half a unit, rising to the
// right.
std::vector<Piece> Staircase() {
    std::vector<Piece> pieces;
    for (int step = 0; step < 5; ++step) {
        pieces.push_back({{-5.0f + 2.5f * static_cast<float>(step), -2.0f + step}, {3.0f, 1.0f}});
    }
    return pieces;
}

// Walled all round, with three walls across it that leave a gap of four at alternate ends: the
// way from the bottom to the top winds through every row.
std::vector<Piece> Maze() {
    return {{{-7.5f, 0.0f}, {1.0f, 24.0f}},  {{7.5f, 0.0f}, {1.0f, 24.0f}},
            {{0.0f, -11.5f}, {16.0f, 1.0f}}, {{0.0f, 11.5f}, {16.0f, 1.0f}},
            {{-2.0f, -4.0f}, {10.0f, 1.0f}}, {{2.0f, 0.0f}, {10.0f, 1.0f}},
            {{-2.0f, 4.0f}, {10.0f, 1.0f}}};
}

// The outer walls of a room as the editor lays them, one unit thick round an inside 24 wide and 20
// high about the origin, and the pieces standing in it.
std::vector<Piece> InRoom(std::vector<Piece> pieces) {
    pieces.push_back({{0.0f, -10.5f}, {26.0f, 1.0f}});
    pieces.push_back({{0.0f, 10.5f}, {26.0f, 1.0f}});
    pieces.push_back({{-12.5f, 0.0f}, {1.0f, 20.0f}});
    pieces.push_back({{12.5f, 0.0f}, {1.0f, 20.0f}});
    return pieces;
}

// Nine unit pieces corner to corner, rising to the right from the room's floor, as a designer
// sets them from the assets window: the only way past is round their upper end.
std::vector<Piece> DesignersDiagonal() {
    std::vector<Piece> pieces;
    for (int index = 0; index < 9; ++index) {
        const float at = static_cast<float>(index);
        pieces.push_back({{-4.0f + at, -9.5f + at}, {1.0f, 1.0f}});
    }
    return InRoom(pieces);
}

// A cup of unit pieces opening downward, the knight inside it and the player above.
std::vector<Piece> UnitPieceCup() {
    std::vector<Piece> pieces;
    for (int x = -4; x <= 4; ++x) pieces.push_back({{static_cast<float>(x), 3.0f}, {1.0f, 1.0f}});
    for (int y = -2; y <= 2; ++y) {
        pieces.push_back({{-4.0f, static_cast<float>(y)}, {1.0f, 1.0f}});
        pieces.push_back({{4.0f, static_cast<float>(y)}, {1.0f, 1.0f}});
    }
    return InRoom(pieces);
}

// A wall across the room from side wall to side wall, with one gap of the width in its middle.
std::vector<Piece> WallWithGap(float gap) {
    const float length = 12.0f - 0.5f * gap;
    const float middle = 0.5f * gap + 0.5f * length;
    return InRoom({{{-middle, 0.0f}, {length, 1.0f}}, {{middle, 0.0f}, {length, 1.0f}}});
}

std::vector<WallShape> Shapes() {
    const glm::vec2 belowRight{2.5f, -2.5f};
    const glm::vec2 aboveLeft{-2.5f, 2.5f};
    return {
        {"Straight", {{{0.0f, 0.0f}, {16.0f, 1.0f}}}, {0.0f, -3.0f}, {0.0f, 3.0f}, true, 20.0f},
        {"DiagonalOfSquares", Diagonal(13, 0.5f, 0.5f), belowRight, aboveLeft, true, 20.0f},
        {"DiagonalOverlapping", Diagonal(7, 1.0f, 1.5f), belowRight, aboveLeft, true, 20.0f},
        {"LongDiagonal", Diagonal(5, 3.0f, 3.0f), {4.0f, -4.0f}, {-4.0f, 4.0f}, true, 30.0f},
        {"Staircase", Staircase(), {3.0f, -2.5f}, {-3.0f, 2.5f}, true, 30.0f},
        {"Stacked", Stacked(200), {0.0f, -3.0f}, {0.0f, 3.0f}, true, 20.0f},
        {"Cup",
         {{{0.0f, 3.0f}, {10.0f, 1.0f}},
          {{-4.5f, 0.5f}, {1.0f, 6.0f}},
          {{4.5f, 0.5f}, {1.0f, 6.0f}}},
         {0.0f, 0.0f},
         {0.0f, 6.0f},
         true,
         30.0f},
        {"Maze", Maze(), {0.0f, -8.0f}, {0.0f, 8.0f}, true, 60.0f},
        {"DesignersDiagonal", DesignersDiagonal(), {3.0f, -8.0f}, {-3.0f, -3.0f}, true, 30.0f},
        {"DesignersDiagonalFromAbove",
         DesignersDiagonal(),
         {-3.0f, -3.0f},
         {3.0f, -8.0f},
         true,
         30.0f},
        {"UnitPieceCup", UnitPieceCup(), {0.0f, 0.0f}, {0.0f, 6.0f}, true, 30.0f},
        {"GapATenthWider", WallWithGap(1.9f), {-6.0f, -4.0f}, {-6.0f, 4.0f}, true, 30.0f},
        {"GapOfTwo", WallWithGap(2.0f), {-6.0f, -4.0f}, {-6.0f, 4.0f}, true, 30.0f},
        {"GapOfTwoAndAFifth", WallWithGap(2.2f), {-6.0f, -4.0f}, {-6.0f, 4.0f}, true, 30.0f},
        {"GapTooNarrow", WallWithGap(1.7f), {-6.0f, -4.0f}, {-6.0f, 4.0f}, false, 10.0f},
        {"ClosedBox",
         {{{0.0f, 3.0f}, {8.0f, 1.0f}},
          {{0.0f, -3.0f}, {8.0f, 1.0f}},
          {{-3.5f, 0.0f}, {1.0f, 7.0f}},
          {{3.5f, 0.0f}, {1.0f, 7.0f}}},
         {0.0f, 0.0f},
         {0.0f, 7.0f},
         false,
         10.0f},
    };
}

// The shipped knight's feet box, and the collider's own, taller one.
const glm::vec2 kBodies[] = {{1.8f, 0.8f}, {1.8f, 1.6f}};

// Frames of the test's usual length, and a slow machine's quarter second.
const float kFrameLengths[] = {1.0f / 64.0f, 0.25f};

struct WallShapeCase {
    WallShape shape;
    glm::vec2 body;
    float frame;
};

void PrintTo(const WallShapeCase& test, std::ostream* out) {
    *out << test.shape.name << ", body " << test.body.x << " by " << test.body.y << ", frames of "
         << test.frame << " s";
}

std::vector<WallShapeCase> WallShapeCases() {
    std::vector<WallShapeCase> cases;
    for (const WallShape& shape : Shapes()) {
        for (const glm::vec2 body : kBodies) {
            for (const float frame : kFrameLengths) cases.push_back({shape, body, frame});
        }
    }
    return cases;
}

// The knight in the game's own systems, its aggro range wide enough to see the player anywhere.
class ChaseThroughWallsTest : public EnemyFixture,
                              public ::testing::WithParamInterface<WallShapeCase> {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        AddCollisionsAndPlayerFeet();
        for (const Piece& piece : GetParam().shape.pieces) {
            const Entity wall = world.CreateEntity();
            world.AddComponent<Position>(wall)->value = {piece.centre, 0.0f};
            world.AddComponent<Collider>(wall)->size = piece.size;
            walls.push_back(
                CollisionBox{piece.centre - 0.5f * piece.size, piece.centre + 0.5f * piece.size});
        }
        PlacePlayer({GetParam().shape.player, 0.0f});
        knight = world.InstantiateArchetype("MeleeEnemy");
        world.GetComponent<EnemyBehavior>(knight)->aggroRange = 40.0f;
        Collider* box = world.GetComponent<Collider>(knight);
        // The soles stay where they are: the box grows up from them.
        box->offset.y += 0.5f * (GetParam().body.y - box->size.y);
        box->size = GetParam().body;
        const CollisionBox at = Box();
        world.GetComponent<Position>(knight)->value +=
            glm::vec3(GetParam().shape.knight - 0.5f * (at.min + at.max), 0.0f);
    }

    CollisionBox Box() const {
        return CollisionBox::Of(*world.GetComponent<Collider>(knight),
                                world.GetComponent<Position>(knight)->value);
    }
    int State() const { return world.GetComponent<EnemyBehavior>(knight)->GetState(); }
    // The wall the knight's box reaches into, if any: touching one is standing beside it.
    const CollisionBox* WallHolding(const CollisionBox& box) const {
        for (const CollisionBox& wall : walls) {
            if (box.min.x < wall.max.x && wall.min.x < box.max.x && box.min.y < wall.max.y &&
                wall.min.y < box.max.y) {
                return &wall;
            }
        }
        return nullptr;
    }

    std::vector<CollisionBox> walls;
    Entity knight;
};

// The knight comes round whatever the walls make, for its own box's size, to swing at the player;
// shut in, it gives the chase up and stands still. Its box never enters a wall.
TEST_P(ChaseThroughWallsTest, TheKnightComesToSwingOrGivesUpCleanly) {
    const WallShape& shape = GetParam().shape;
    const float step = GetParam().frame;
    const int frames = static_cast<int>(shape.seconds / step);
    int swungAt = -1;
    int gaveUpAt = -1;
    bool chased = false;
    for (int frame = 0; frame < frames && swungAt < 0; ++frame) {
        Frame(step);
        const CollisionBox at = Box();
        const CollisionBox* wall = WallHolding(at);
        ASSERT_EQ(wall, nullptr) << "frame " << frame << ": the knight's box " << at.min.x << ", "
                                 << at.min.y << " to " << at.max.x << ", " << at.max.y
                                 << " is inside the wall " << wall->min.x << ", " << wall->min.y
                                 << " to " << wall->max.x << ", " << wall->max.y;
        if (State() == EnemyBehavior::Attack) swungAt = frame;
        chased = chased || State() == EnemyBehavior::Chase;
        if (chased && State() == EnemyBehavior::Idle && gaveUpAt < 0) gaveUpAt = frame;
    }
    if (shape.open) {
        EXPECT_GE(swungAt, 0) << "after " << shape.seconds << " s the knight's box is at "
                              << Box().min.x << ", " << Box().min.y;
        return;
    }
    EXPECT_LT(swungAt, 0) << "it swung through the wall";
    ASSERT_GE(gaveUpAt, 0) << "still chasing after " << shape.seconds << " s";
    // Given up for good while the player stays: no walking in place, no chase begun again.
    const glm::vec3 stood = world.GetComponent<Position>(knight)->value;
    for (int frame = 0; frame < static_cast<int>(2.0f / step); ++frame) {
        Frame(step);
        ASSERT_EQ(State(), EnemyBehavior::Idle) << "chasing again after " << frame << " frames";
    }
    EXPECT_EQ(world.GetComponent<Position>(knight)->value, stood);
}

INSTANTIATE_TEST_SUITE_P(WallShapes, ChaseThroughWallsTest, ::testing::ValuesIn(WallShapeCases()),
                         [](const auto& info) {
                             const WallShapeCase& test = info.param;
                             return std::string(test.shape.name) + "_Box" +
                                    std::to_string(static_cast<int>(test.body.x * 10)) + "x" +
                                    std::to_string(static_cast<int>(test.body.y * 10)) + "_" +
                                    std::to_string(static_cast<int>(1.0f / test.frame)) + "fps";
                         });

// A knight pressed into the nook below two pieces of a designer's diagonal, where they meet corner
// to corner: its step toward the player above is stopped on both axes, and no slide frees it. It
// comes round the diagonal's upper end all the same, rather than walk in place there.
TEST_F(EnemyFixture, AKnightInTheNookOfTwoPiecesCornerToCornerComesRound) {
    AddCollisionsAndPlayerFeet();
    for (const Piece& piece : DesignersDiagonal()) {
        const Entity wall = world.CreateEntity();
        world.AddComponent<Position>(wall)->value = {piece.centre, 0.0f};
        world.AddComponent<Collider>(wall)->size = piece.size;
    }
    // The nook below the fourth and fifth pieces, which meet at (-0.5, -6); the player stands
    // straight up and to the left of it, beyond the diagonal.
    const glm::vec2 nook{-0.5f, -6.0f};
    PlacePlayer({-6.0f, -0.5f, 0.0f});
    const Entity knight = world.InstantiateArchetype("MeleeEnemy");
    auto* behavior = world.GetComponent<EnemyBehavior>(knight);
    behavior->aggroRange = 40.0f;
    const auto box = [&] {
        return CollisionBox::Of(*world.GetComponent<Collider>(knight),
                                world.GetComponent<Position>(knight)->value);
    };
    // Held in the nook past the random first target, so that the chase heads for the player.
    for (int frame = 0; frame < 2 * 64 + 8; ++frame) {
        const CollisionBox at = box();
        world.GetComponent<Position>(knight)->value +=
            glm::vec3(nook.x + 0.001f - at.min.x, nook.y - 0.001f - at.max.y, 0.0f);
        Frame();
    }
    ASSERT_EQ(behavior->GetState(), EnemyBehavior::Chase);
    bool swung = false;
    for (int frame = 0; frame < 30 * 64 && !swung; ++frame) {
        Frame();
        swung = behavior->GetState() == EnemyBehavior::Attack;
    }
    EXPECT_TRUE(swung) << "after 30 s the knight's box is at " << box().min.x << ", "
                       << box().min.y;
}

// A knight that found no way to the player while the player walks on must not search again
// every frame for the spot the player just left. Walled in on every side, it gives up, looking
// again only each time the player has gone a step further; beyond a maze too long for its search,
// it stays given up while the player walks a short way to and fro.
class ChaseOfAWalkingPlayerTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        AddCollisionsAndPlayerFeet();
    }
    void AddWall(glm::vec2 centre, glm::vec2 size) {
        const Entity wall = world.CreateEntity();
        world.AddComponent<Position>(wall)->value = {centre, 0.0f};
        world.AddComponent<Collider>(wall)->size = size;
    }
    void AddKnight(glm::vec2 at) {
        knight = world.InstantiateArchetype("MeleeEnemy");
        world.GetComponent<EnemyBehavior>(knight)->aggroRange = 200.0f;
        world.GetComponent<Position>(knight)->value = {at, 0.0f};
    }
    int State() const { return world.GetComponent<EnemyBehavior>(knight)->GetState(); }
    // Walks the player along x at the speed, turning every second, and counts the frames the
    // knight spends chasing.
    int FramesChasingWhileThePlayerWalks(float speed, float seconds) {
        int chasing = 0;
        for (int frame = 0; frame < static_cast<int>(seconds / kStep); ++frame) {
            const float heading = (frame / 64) % 2 == 0 ? 1.0f : -1.0f;
            world.GetComponent<Position>(player)->value.x += heading * speed * kStep;
            Frame();
            if (State() == EnemyBehavior::Chase) ++chasing;
        }
        return chasing;
    }

    Entity knight;
};

TEST_F(ChaseOfAWalkingPlayerTest, AKnightWalledInGivesUpWhileThePlayerWalksPast) {
    // A box 4 by 4 about the knight's own box (its centre 2.3 below its position).
    AddWall({0.0f, 0.2f}, {6.0f, 1.0f});
    AddWall({0.0f, -4.8f}, {6.0f, 1.0f});
    AddWall({-2.5f, -2.3f}, {1.0f, 6.0f});
    AddWall({2.5f, -2.3f}, {1.0f, 6.0f});
    AddKnight({0.0f, 0.0f});
    PlacePlayer({0.0f, 8.0f, 0.0f});
    FramesChasingWhileThePlayerWalks(3.0f, 2.0f);
    const int chasing = FramesChasingWhileThePlayerWalks(3.0f, 4.0f);
    EXPECT_LT(chasing, 64);
}

TEST_F(ChaseOfAWalkingPlayerTest, AKnightBeyondTheReachOfItsSearchWaitsForThePlayerToComeNearer) {
    // Rows of walls 76 long with gaps of 4, each row's gaps halfway between those of the rows
    // beside it, between a knight and a player 100 units apart: the way zigzags 40 units across
    // for every row.
    constexpr int kRows = 12;
    for (int row = 0; row < kRows; ++row) {
        const float shift = row % 2 == 0 ? 0.0f : 40.0f;
        for (float x = -200.0f - shift; x < 200.0f; x += 80.0f) {
            AddWall({x + 38.0f, 4.0f + 8.0f * static_cast<float>(row)}, {76.0f, 1.0f});
        }
    }
    AddKnight({-30.0f, 0.0f});
    PlacePlayer({30.0f, 8.0f * static_cast<float>(kRows), 0.0f});
    Frame();
    for (int frame = 0; frame < 20 * 64 && State() != EnemyBehavior::Idle; ++frame) Frame();
    ASSERT_EQ(State(), EnemyBehavior::Idle) << "the way was found or is still looked for";
    EXPECT_EQ(FramesChasingWhileThePlayerWalks(3.0f, 4.0f), 0);
}

// More knights meet a wall in one frame than may search a way that frame: the searches are spread
// over the frames that follow, and every knight comes round the wall, none through it.
TEST_F(EnemyFixture, KnightsMeetingAWallTogetherAllComeRound) {
    constexpr int kKnights = 3 * ChasePath::kSearchesPerFrame;
    constexpr float kWallTop = 0.5f;
    AddCollisionsAndPlayerFeet();
    const Entity wall = world.CreateEntity();
    world.AddComponent<Position>(wall);
    world.AddComponent<Collider>(wall)->size = {40.0f, 1.0f};
    PlacePlayer({0.0f, 6.0f, 0.0f});
    std::vector<Entity> knights;
    for (int index = 0; index < kKnights; ++index) {
        const Entity knight = world.InstantiateArchetype("MeleeEnemy");
        world.GetComponent<EnemyBehavior>(knight)->aggroRange = 40.0f;
        // Just below the wall, their feet boxes 2.5 apart.
        const float x = 2.5f * (static_cast<float>(index) - 0.5f * (kKnights - 1));
        world.GetComponent<Position>(knight)->value = {x, -1.0f + 2.2f, 0.0f};
        knights.push_back(knight);
    }
    const auto box = [&](Entity knight) {
        return CollisionBox::Of(*world.GetComponent<Collider>(knight),
                                world.GetComponent<Position>(knight)->value);
    };
    const CollisionBox wallBox = box(wall);
    int round = 0;
    for (int frame = 0; frame < 40 * 64 && round < kKnights; ++frame) {
        Frame();
        round = 0;
        for (Entity knight : knights) {
            const CollisionBox at = box(knight);
            ASSERT_FALSE(at.min.x < wallBox.max.x && wallBox.min.x < at.max.x &&
                         at.min.y < wallBox.max.y && wallBox.min.y < at.max.y)
                << "a knight is inside the wall at " << at.min.x << ", " << at.min.y;
            if (at.min.y > kWallTop) ++round;
        }
    }
    EXPECT_EQ(round, kKnights) << "knights still below the wall after 40 s";
}

// At any speed a chase accepts, a knight or the captain reaches a player standing in the open and
// swings at 60 frames a second: no step carries it past its aim, into a corner or round and round
// the player.
TEST_F(EnemyFixture, AnEnemyAtAnyAcceptedSpeedReachesAStillPlayerAndSwings) {
    const float speeds[] = {EnemyBehavior::kDefaultMoveSpeed, 30.0f, 300.0f, 500.0f, kMaxBodySpeed};
    AddCollisionsAndPlayerFeet();
    PlacePlayer({4.0f, 3.0f, 0.0f});
    for (const char* archetype : {"MeleeEnemy", "CaptainEnemy"}) {
        for (const float speed : speeds) {
            SCOPED_TRACE(std::string(archetype) + " at " + std::to_string(speed));
            const Entity enemy = world.InstantiateArchetype(archetype);
            world.GetComponent<Position>(enemy)->value = {-10.0f, -6.0f, 0.0f};
            std::function<bool()> swinging;
            if (auto* knight = world.GetComponent<EnemyBehavior>(enemy)) {
                knight->moveSpeed = speed;
                swinging = [knight] { return knight->GetState() == EnemyBehavior::Attack; };
            } else {
                auto* captain = world.GetComponent<CaptainBehavior>(enemy);
                captain->moveSpeed = speed;
                swinging = [captain] {
                    return captain->GetState() == CaptainBehavior::MeleeAttack;
                };
            }
            bool swung = false;
            for (int frame = 0; frame < 20 * 60 && !swung; ++frame) {
                Frame(1.0f / 60.0f);
                swung = swinging();
            }
            const glm::vec3 at = world.GetComponent<Position>(enemy)->value;
            EXPECT_TRUE(swung) << "after 20 s it stands at " << at.x << ", " << at.y;
            world.DestroyEntity(enemy);
            Frame();
        }
    }
}

// A knight chasing the player through a room of the collision systems' walls, the knight's aggro
// range wide enough to see the player anywhere in it.
class KnightChaseTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        AddCollisionsAndPlayerFeet();
    }

    Entity AddPiece(const Piece& piece) {
        const Entity wall = world.CreateEntity();
        world.AddComponent<Position>(wall)->value = {piece.centre, 0.0f};
        world.AddComponent<Collider>(wall)->size = piece.size;
        return wall;
    }
    void AddKnight(glm::vec2 centre) {
        knight = world.InstantiateArchetype("MeleeEnemy");
        world.GetComponent<EnemyBehavior>(knight)->aggroRange = 40.0f;
        PlaceKnight(centre);
    }
    // Moves the knight so that its box's centre stands at the spot.
    void PlaceKnight(glm::vec2 centre) {
        const CollisionBox at = Box();
        world.GetComponent<Position>(knight)->value +=
            glm::vec3(centre - 0.5f * (at.min + at.max), 0.0f);
    }
    CollisionBox Box() const {
        return CollisionBox::Of(*world.GetComponent<Collider>(knight),
                                world.GetComponent<Position>(knight)->value);
    }
    int State() const { return world.GetComponent<EnemyBehavior>(knight)->GetState(); }
    // Frames of the length until the knight swings, for the seconds at most; whether it swung.
    bool SwingsWithin(float seconds, float step = kStep) {
        for (int frame = 0; frame < static_cast<int>(seconds / step); ++frame) {
            if (State() == EnemyBehavior::Attack) return true;
            Frame(step);
        }
        return State() == EnemyBehavior::Attack;
    }

    Entity knight;
};

// A fast knight at a low frame rate goes round a wall by a way of several turns: a step that
// would carry it past a turn ends there, where carried past it the knight turned back for the
// turn, and past it again, for good.
TEST_F(KnightChaseTest, AFastKnightAtALowFrameRateMakesEveryTurnOfItsWay) {
    for (const Piece& piece : Maze()) AddPiece(piece);
    PlacePlayer({0.0f, 8.0f, 0.0f});
    AddKnight({0.0f, -8.0f});
    world.GetComponent<EnemyBehavior>(knight)->moveSpeed = 10.0f;
    EXPECT_TRUE(SwingsWithin(30.0f, 0.25f))
        << "after 30 s the knight's box is at " << Box().min.x << ", " << Box().min.y;
}

// A door shuts the way the knight has set off on, round one end of a wall across the room: held up
// at it, the knight looks for its way again and comes round the other end, rather than walking in
// place at the door for as long as the player waits.
TEST_F(KnightChaseTest, AKnightHeldUpOnItsWayLooksForAnother) {
    // Gaps of three at both ends of the wall.
    for (const Piece& piece : InRoom({{{0.0f, 0.0f}, {18.0f, 1.0f}}})) AddPiece(piece);
    PlacePlayer({-5.0f, 5.0f, 0.0f});
    const glm::vec2 start{-5.0f, -5.0f};
    AddKnight(start);
    // Held in place past the random first target, so that the chase heads for the player, by
    // the nearer, west end.
    for (int frame = 0; frame < 2 * 64 + 8; ++frame) {
        PlaceKnight(start);
        Frame();
    }
    ASSERT_EQ(State(), EnemyBehavior::Chase);
    // Stopped by the wall, it sets off west along it.
    for (int frame = 0; frame < 4 * 64 && Box().max.x > start.x - 1.0f; ++frame) Frame();
    ASSERT_LT(Box().max.x, start.x - 1.0f) << "the knight did not set off west";
    AddPiece({{-10.5f, 0.0f}, {3.0f, 1.0f}});
    EXPECT_TRUE(SwingsWithin(30.0f))
        << "after 30 s the knight's box is at " << Box().min.x << ", " << Box().min.y;
}

// A knight's first aim is a random spot about the player; in a closed corridor with the player,
// that spot (with the fixture's random draws) lies beyond the corridor's walls, where no way leads.
// The knight makes for the player instead, rather than giving the chase up.
TEST_F(KnightChaseTest, AKnightWhoseFirstAimLiesBeyondTheWallsStillChasesThePlayer) {
    // Walls thicker than a search looks round an aim inside them for an open spot.
    const Piece corridor[] = {{{0.0f, 3.5f}, {32.0f, 4.0f}},
                              {{0.0f, -3.5f}, {32.0f, 4.0f}},
                              {{-14.0f, 0.0f}, {4.0f, 3.0f}},
                              {{14.0f, 0.0f}, {4.0f, 3.0f}}};
    for (const Piece& piece : corridor) AddPiece(piece);
    PlacePlayer({2.0f, -1.0f, 0.0f});
    AddKnight({-8.0f, 0.0f});
    EXPECT_TRUE(SwingsWithin(20.0f)) << "after 20 s the knight, in state " << State()
                                     << ", has its box at " << Box().min.x << ", " << Box().min.y;
}

// A search over a grid drawn as text, bottom row last: '#' an obstacle, 'S' the start, 'G' the
// goal. The body is a point: an obstacle shuts its own cell only.
struct DrawnSearch {
    const char* what;
    std::vector<std::string> rows;
    int budget;
    PathSearch::Result result;
    int turns;  // how many turning points the way has, when found
};

TEST(PathSearchTest, FindsTheShortestWayAsTurnsInSightOfEachOther) {
    const glm::vec2 half(0.01f);
    const DrawnSearch cases[] = {
        {"open", {"....G", ".....", "S...."}, 100, PathSearch::Result::Found, 1},
        {"through a gap", {"..G..", "###.#", "S...."}, 100, PathSearch::Result::Found, 3},
        {"round a wall's end", {"G....", "####.", "S...."}, 100, PathSearch::Result::Found, 3},
        // A diagonal between two obstacles that meet at a corner is no way through.
        {"corners meeting", {"..#G", "..#.", ".#..", "S#.."}, 100, PathSearch::Result::NoWay, 0},
        // The way turns beside an obstacle rather than through its corner, on either side.
        {"round a corner above", {".G", "#.", "S."}, 100, PathSearch::Result::Found, 2},
        {"round a corner beside", {"..G", "S#."}, 100, PathSearch::Result::Found, 2},
        // The same with open cells on the far sides, which tell whether the corner is the one
        // looked at.
        {"round a corner above, room below", {".G", "#.", "S.", ".."}, 100,
         PathSearch::Result::Found, 2},
        {"round a corner beside, room behind", {"..G", ".S#", "..."}, 100,
         PathSearch::Result::Found, 2},
        {"shut in", {"###..", "#S#.G", "###.."}, 100, PathSearch::Result::NoWay, 0},
        {"beyond the budget", {"G....", "####.", "S...."}, 3, PathSearch::Result::OverBudget, 0},
    };
    for (const DrawnSearch& test : cases) {
        SCOPED_TRACE(test.what);
        const int height = static_cast<int>(test.rows.size());
        const int width = static_cast<int>(test.rows[0].size());
        std::vector<CollisionBox> obstacles;
        glm::ivec2 start{0}, goal{0};
        for (int row = 0; row < height; ++row) {
            const int y = height - 1 - row;
            for (int x = 0; x < width; ++x) {
                const char mark =
                    test.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
                const glm::vec2 corner{static_cast<float>(x), static_cast<float>(y)};
                if (mark == '#') obstacles.push_back({corner, corner + 1.0f});
                if (mark == 'S') start = {x, y};
                if (mark == 'G') goal = {x, y};
            }
        }
        WallGrid grid;
        grid.Build({{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}}, 1.0f,
                   64, half, obstacles);
        PathSearch search;
        std::vector<glm::ivec2> way{{-1, -1}};
        ASSERT_EQ(search.Find(grid, start, goal, test.budget, way), test.result);
        if (test.result != PathSearch::Result::Found) {
            EXPECT_TRUE(way.empty());
            continue;
        }
        ASSERT_EQ(static_cast<int>(way.size()), test.turns);
        EXPECT_EQ(way.back(), goal);
        glm::ivec2 from = start;
        for (const glm::ivec2 turn : way) {
            EXPECT_TRUE(grid.InSight(from, turn)) << turn.x << ", " << turn.y;
            // Walked straight, the body's box keeps clear of every obstacle.
            for (const CollisionBox& obstacle : obstacles) {
                EXPECT_FALSE((CollisionBox{obstacle.min - half, obstacle.max + half}.CrossedBy(
                    grid.MiddleOf(from), grid.MiddleOf(turn))))
                    << "from " << from.x << ", " << from.y << " to " << turn.x << ", " << turn.y;
            }
            from = turn;
        }
    }
}

}  // namespace
