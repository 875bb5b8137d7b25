#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/Velocity.h"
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

// The obstacles near an area are the solid boxes standing still that overlap it: a box touching its
// edge is one, a trigger, a mover, the asking body itself and a box beyond the area are not. Asked
// once with no collision step in the world and once from the broad phase a step left behind.
TEST(ObstaclesNearTest, TheSolidBoxesStandingStillThatOverlapTheArea) {
    for (const bool stepped : {false, true}) {
        SCOPED_TRACE(stepped ? "stepped" : "no collision step");
        World world{"Obstacles"};
        if (stepped) world.GetSystemManager().AddSystem("CollisionSystem");
        const auto add = [&](glm::vec2 centre) {
            const Entity entity = world.CreateEntity();
            world.AddComponent<Position>(entity)->value = {centre, 0.0f};
            world.AddComponent<Collider>(entity)->size = {1.0f, 1.0f};
            return entity;
        };
        add({0.0f, 0.0f});
        add({2.5f, 0.0f});  // its edge on the area's
        add({5.0f, 0.0f});  // beyond it
        world.GetComponent<Collider>(add({0.0f, 1.0f}))->isTrigger = true;
        world.AddComponent<Velocity>(add({1.0f, -1.0f}));
        const Entity body = add({-1.0f, 1.0f});
        if (stepped) world.Update();
        std::vector<CollisionBox> boxes{CollisionBox{}};
        Walls::ObstaclesNear(world, body, {{-2.0f, -2.0f}, {2.0f, 2.0f}}, boxes);
        std::vector<float> middles;
        for (const CollisionBox& box : boxes) middles.push_back(0.5f * (box.min.x + box.max.x));
        std::sort(middles.begin(), middles.end());
        EXPECT_EQ(middles, (std::vector<float>{0.0f, 2.5f}));
    }
}

}  // namespace
