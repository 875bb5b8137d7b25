#include <gtest/gtest.h>

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "game/gameplay/Walls.h"

namespace {

// A wall two units square at the origin and a body one unit square diagonally off its lower left
// corner, a tenth of a unit clear of it on both axes. A quarter-second step up and to the right
// clips the corner; a step along either axis alone passes beside the wall.
class WallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Entity wall = world.CreateEntity();
        world.AddComponent<Position>(wall);
        world.AddComponent<Collider>(wall)->size = {2.0f, 2.0f};
        body = world.CreateEntity();
        world.AddComponent<Position>(body)->value = {-1.6f, -1.6f, 0.0f};
        world.AddComponent<Collider>(body)->size = {1.0f, 1.0f};
    }

    World world{"Corner"};
    Entity body;
};

// Either axis would take the body past the corner: the faster one goes on, so a body heading
// mostly right keeps its pace rather than creeping up the wall's side.
TEST_F(WallsTest, AtACornerTheFasterAxisGoesOn) {
    const struct {
        glm::vec3 velocity;
        glm::vec3 kept;
    } cases[] = {
        {{3.0f, 1.0f, 0.0f}, {3.0f, 0.0f, 0.0f}},
        {{1.0f, 3.0f, 0.0f}, {0.0f, 3.0f, 0.0f}},
    };
    for (const auto& test : cases) {
        const glm::vec3 kept = Walls::Slide(world, body, test.velocity, 0.25f);
        EXPECT_EQ(kept, test.kept) << test.velocity.x << ", " << test.velocity.y;
    }
}

}  // namespace
