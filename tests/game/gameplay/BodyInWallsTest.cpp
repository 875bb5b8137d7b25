#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/core/Collider.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/Velocity.h"

namespace {

// Which side of the wall the knight starts on; the player waits on the other.
enum class Side { Below, Above, West, East };

// A knight chasing a player who waits beyond a wall straight ahead, its feet box of any size and
// offset, on frames of any length.
struct BodyCase {
    glm::vec2 size;
    glm::vec2 offset;  // of the box's centre from the position
    float frame;       // seconds; 0 alternates 1/240 and 1/4 of a second
    int pieces;        // the wall is built of this many pieces, end to end
    float thickness;
    Side side;
};

void PrintTo(const BodyCase& test, std::ostream* out) {
    *out << "box " << test.size.x << " by " << test.size.y << " at " << test.offset.x << ", "
         << test.offset.y << ", frames of " << test.frame << " s, a wall of " << test.pieces
         << " pieces " << test.thickness << " thick, side " << static_cast<int>(test.side);
}

class BodyInWallsTest : public EnemyFixture, public ::testing::WithParamInterface<BodyCase> {
protected:
    static constexpr float kWallLength = 16.0f;
    static constexpr float kChaseSeconds = 20.0f;

    void SetUp() override {
        EnemyFixture::SetUp();
        for (const char* system : {"CollisionSystem", "BehaviorPostCollisionSystem",
                                   "PlayerCollision", "CollisionCleanup"}) {
            world.GetSystemManager().AddSystem(system);
        }
        const BodyCase& test = GetParam();
        // The knight comes before the wall's pieces on two sides and after them on the others:
        // the collision step sees the pair in the order of the ids.
        const bool knightFirst = test.side == Side::Above || test.side == Side::East;
        if (knightFirst) knight = world.InstantiateArchetype("MeleeEnemy");
        BuildWall(test);
        Collider* feet = world.AddComponent<Collider>(player);
        feet->size = {1.2f, 0.8f};
        feet->offset = {0.0f, 0.4f};
        world.AddComponent<Velocity>(player);
        const glm::vec2 beyond[] = {{0.0f, 4.0f}, {0.0f, -4.0f}, {4.0f, 0.0f}, {-4.0f, 0.0f}};
        PlacePlayer({beyond[static_cast<int>(test.side)], 0.0f});
        if (!knightFirst) knight = world.InstantiateArchetype("MeleeEnemy");
        auto* behavior = world.GetComponent<EnemyBehavior>(knight);
        behavior->aggroRange = 40.0f;
        Collider* box = world.GetComponent<Collider>(knight);
        box->size = test.size;
        box->offset = test.offset;
        PlaceKnightAgainstTheWall(test.side);
    }

    // A horizontal wall along y = 0 for a knight below or above it, a vertical one along x = 0
    // for a knight west or east of it.
    void BuildWall(const BodyCase& test) {
        const bool vertical = test.side == Side::West || test.side == Side::East;
        const int along = vertical ? 1 : 0;
        const float length = kWallLength / static_cast<float>(test.pieces);
        for (int index = 0; index < test.pieces; ++index) {
            const Entity piece = world.CreateEntity();
            glm::vec3 centre(0.0f);
            centre[along] = -0.5f * kWallLength + (static_cast<float>(index) + 0.5f) * length;
            world.AddComponent<Position>(piece)->value = centre;
            glm::vec2 size(test.thickness);
            size[along] = length;
            world.AddComponent<Collider>(piece)->size = size;
        }
        glm::vec2 half(0.5f * test.thickness);
        half[along] = 0.5f * kWallLength;
        wall = {-half, half};
    }

    // The knight's box just clear of the wall's side, level with the wall's middle.
    void PlaceKnightAgainstTheWall(Side side) {
        const CollisionBox at = Box();
        const glm::vec2 half = 0.5f * (at.max - at.min);
        const glm::vec2 centres[] = {{0.0f, wall.min.y - 0.05f - half.y},
                                     {0.0f, wall.max.y + 0.05f + half.y},
                                     {wall.min.x - 0.05f - half.x, 0.0f},
                                     {wall.max.x + 0.05f + half.x, 0.0f}};
        glm::vec3& position = world.GetComponent<Position>(knight)->value;
        position += glm::vec3(centres[static_cast<int>(side)] - 0.5f * (at.min + at.max), 0.0f);
    }

    CollisionBox Box() const {
        return CollisionBox::Of(*world.GetComponent<Collider>(knight),
                                world.GetComponent<Position>(knight)->value);
    }

    Entity knight;
    CollisionBox wall;
};

// The box never goes into the wall, nor across it: a box across a thin wall overlaps it too.
TEST_P(BodyInWallsTest, TheBoxNeverGoesIntoOrAcrossTheWall) {
    const BodyCase& test = GetParam();
    bool chased = false;
    for (float seconds = 0.0f, frame = 0.0f; seconds < kChaseSeconds; ++frame) {
        const bool shortFrame = static_cast<int>(frame) % 2 == 0;
        const float length = test.frame > 0.0f ? test.frame : shortFrame ? 0.25f : 1.0f / 240.0f;
        Frame(length);
        seconds += length;
        chased =
            chased || world.GetComponent<EnemyBehavior>(knight)->GetState() == EnemyBehavior::Chase;
        const CollisionBox at = Box();
        const bool inside = at.min.x < wall.max.x && wall.min.x < at.max.x &&
                            at.min.y < wall.max.y && wall.min.y < at.max.y;
        ASSERT_FALSE(inside) << seconds << " s in: the box " << at.min.x << ", " << at.min.y
                             << " to " << at.max.x << ", " << at.max.y << " is in the wall";
    }
    EXPECT_TRUE(chased) << "the knight never chased the player";
}

std::vector<BodyCase> BodyCases() {
    const struct {
        glm::vec2 size, offset;
    } boxes[] = {
        {{1.8f, 0.8f}, {0.0f, -2.6f}},  // the shipped knight's
        {{1.8f, 1.6f}, {0.0f, -2.2f}},  // the collider's own size, standing on the same soles
        {{1.8f, 1.6f}, {0.0f, -2.6f}},  // the same size about the shipped box's middle
        {{1.8f, 1.6f}, {0.7f, 0.0f}},   // about the body's middle, off to one side
        {{0.5f, 0.4f}, {-0.3f, -3.0f}}, {{3.5f, 2.0f}, {0.0f, 1.5f}},
    };
    const struct {
        int pieces;
        float thickness;
    } walls[] = {{1, 1.0f}, {4, 1.0f}, {1, 0.4f}};
    std::vector<BodyCase> cases;
    for (const auto& box : boxes) {
        for (const float frame : {1.0f / 60.0f, 0.125f, 0.5f, 2.0f, 0.0f}) {
            for (const auto& wall : walls) {
                for (const Side side : {Side::Below, Side::Above, Side::West, Side::East}) {
                    cases.push_back(
                        {box.size, box.offset, frame, wall.pieces, wall.thickness, side});
                }
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SizesOffsetsAndFrames, BodyInWallsTest, ::testing::ValuesIn(BodyCases()));

}  // namespace
