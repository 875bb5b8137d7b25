#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "game/gameplay/DrawnShape.h"
#include "game/gameplay/Hazard.h"
#include "game/gameplay/ObeliskBullet.h"

namespace {

// The shipped pictures: a hazard's disc reaches this far from its centre, and an obelisk bullet
// is a 0.8 by 0.4 bar.
const float kDiscRadius = Hazard::kDrawnRadius * Hazard::kSpriteScale;
constexpr float kNear = 0.02f;
const float kDiagonal = std::sqrt(0.5f);

// The player's box (1.2 by 0.8) placed by the point of it that comes nearest to the shape, which
// stands at the origin.
struct TouchCase {
    const char* name;
    // Where that point of the box is, and which corner or side of the box it is (-1, 0, +1 on
    // each axis: +1 on x is the box's east side).
    glm::vec2 point;
    glm::vec2 side;
    bool touches;
};

CollisionBox PlayerBoxBy(glm::vec2 point, glm::vec2 side) {
    const glm::vec2 half(0.6f, 0.4f);
    const glm::vec2 centre = point - side * half;
    return {centre - half, centre + half};
}

class DrawnShapeTest : public ::testing::Test {
protected:
    Entity Hurting() {
        const Entity entity = world.CreateEntity();
        world.AddComponent<Position>(entity);
        return entity;
    }
    template <std::size_t N>
    void Check(Entity hurting, const TouchCase (&cases)[N]) {
        const Entity player = world.CreateEntity();
        Collider* collider = world.AddComponent<Collider>(player);
        collider->size = {1.2f, 0.8f};
        collider->offset = {0.0f, 0.4f};
        for (const TouchCase& test : cases) {
            const CollisionBox box = PlayerBoxBy(test.point, test.side);
            world.AddComponent<Position>(player)->value =
                glm::vec3(0.5f * (box.min + box.max) - collider->offset, 0.0f);
            EXPECT_EQ(DrawnShape::Reaches(world, hurting, player), test.touches) << test.name;
        }
    }

    World world{"Test"};
};

// Near the pool's edge, wherever the box comes from: the corners of the square round the disc do
// not hurt.
TEST_F(DrawnShapeTest, AHazardHurtsWithinItsDrawnDisc) {
    const Entity pool = Hurting();
    world.AddComponent<Hazard>(pool);
    const float in = kDiscRadius - kNear;
    const float out = kDiscRadius + kNear;
    const TouchCase cases[] = {
        {"west end of the feet, just inside", {in, 0}, {-1, -1}, true},
        {"west end of the feet, just outside", {out, 0}, {-1, -1}, false},
        {"south side, just inside", {0, in}, {0, -1}, true},
        {"north side, just outside", {0, -out}, {0, 1}, false},
        {"corner, just inside", {kDiagonal * in, kDiagonal * in}, {-1, -1}, true},
        {"corner, just outside", {kDiagonal * out, kDiagonal * out}, {-1, -1}, false},
        // Inside the square round the disc, beyond the disc.
        {"in the collider's corner", {-0.9f * kDiscRadius, 0.9f * kDiscRadius}, {1, -1}, false},
        {"standing in it", {0, 0}, {0, 0}, true},
    };
    Check(pool, cases);
}

// A pool lies on the ground: it hurts the feet standing on it, the bottom edge of the box, not the
// body rising from them over the ground behind. A player passing below it, its legs over the pool's
// picture, stands on the floor.
TEST_F(DrawnShapeTest, AHazardHurtsOnlyTheFeetStandingOnIt) {
    const Entity pool = Hurting();
    world.AddComponent<Hazard>(pool);
    const float in = kDiscRadius - kNear;
    const float out = kDiscRadius + kNear;
    const float boxHeight = 0.8f;
    const TouchCase cases[] = {
        {"below it, the box's top inside", {0, -in}, {0, 1}, false},
        {"below it, the body over its edge", {0, -out + boxHeight}, {0, 1}, false},
        {"below it, the feet just inside", {0, -in + boxHeight + 2 * kNear}, {0, 1}, true},
        {"below it, a top corner inside", {-kDiagonal * in, -kDiagonal * in}, {1, 1}, false},
        {"above it, the feet just inside", {0, in}, {0, -1}, true},
        {"above it, the feet just outside", {0, out}, {0, -1}, false},
        {"beside it, a top corner inside", {0.866f * in, -0.5f * in}, {-1, 1}, false},
    };
    Check(pool, cases);
}

TEST_F(DrawnShapeTest, ABulletHurtsWithItsBarAsTurned) {
    const Entity bullet = Hurting();
    world.AddComponent<Scale>(bullet)->value = {0.8f, 0.4f, 1.0f};
    Rotation* rotation = world.AddComponent<Rotation>(bullet);
    world.AddComponent<ObeliskBullet>(bullet);
    rotation->value = 0.0f;
    const TouchCase flying[] = {
        {"tip, just inside", {0.4f - kNear, 0}, {-1, 0}, true},
        {"tip, just outside", {0.4f + kNear, 0}, {-1, 0}, false},
        {"top, just inside", {0, 0.2f - kNear}, {0, -1}, true},
        {"top, just outside", {0, 0.2f + kNear}, {0, -1}, false},
        {"corner, just inside", {0.4f - kNear, 0.2f - kNear}, {-1, -1}, true},
        {"corner, just outside", {0.4f + kNear, 0.2f + kNear}, {-1, -1}, false},
        {"far tip, just outside", {-0.4f - kNear, 0}, {1, 0}, false},
        {"bottom, just inside", {0, -0.2f + kNear}, {0, 1}, true},
    };
    Check(bullet, flying);

    // Turned a quarter past the diagonal: its side faces the box's corner.
    rotation->value = 45.0f;
    const float side = 0.2f;
    const glm::vec2 across(-kDiagonal, kDiagonal);
    const glm::vec2 along(kDiagonal, kDiagonal);
    const TouchCase turned[] = {
        {"side, just inside", across * (side - kNear), {1, -1}, true},
        {"side, just outside", across * (side + kNear), {1, -1}, false},
        {"other side, just outside", -across * (side + kNear), {-1, 1}, false},
        {"tip, just inside", along * (0.4f - kNear), {-1, -1}, true},
        {"tip, just outside", along * (0.4f + kNear), {-1, -1}, false},
        {"beside the tip, in its box", {0.38f, 0.05f}, {-1, 1}, false},
        {"beside the tip, lower", {0.05f, 0.38f}, {1, -1}, false},
        {"on it", {0, 0}, {0, 0}, true},
    };
    Check(bullet, turned);
}

// An attack without a picture of its own hurts with its box, and so is everything struck that has
// no box.
TEST_F(DrawnShapeTest, WithoutAShapeOrABoxTheBoxesDecide) {
    const Entity swing = Hurting();
    const Entity player = world.CreateEntity();
    world.AddComponent<Position>(player)->value = {50, 50, 0};
    EXPECT_TRUE(DrawnShape::Reaches(world, swing, player));
    const Entity pool = Hurting();
    world.AddComponent<Hazard>(pool);
    EXPECT_TRUE(DrawnShape::Reaches(world, pool, player));
}

}  // namespace
