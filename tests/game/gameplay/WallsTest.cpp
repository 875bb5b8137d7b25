#include <gtest/gtest.h>

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "game/gameplay/CollisionBox.h"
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

// A row of pieces along x at y 0, each 1 high, in three runs: two pieces end to end from 0 to 4,
// a gap of 1, two more from 5 to 8, a gap of 4, and one from 12 to 13. A tall wall meets the row
// across its middle run's end, from 8 to 9, and two meet its ends from one side only, as the arms
// of an L corner: one rising from the first run's start (-1 to 0), one dropping from the last
// run's end (13 to 14). Asked about once with no collision step in the world and once from the
// broad phase a step left behind.
TEST(WallOfTest, AWallIsThePiecesJoinedWithinTheGapToThePieceMet) {
    const glm::vec2 pieces[] = {
        {0.0f, 2.0f}, {2.0f, 4.0f}, {5.0f, 7.0f}, {7.0f, 8.0f}, {12.0f, 13.0f}};
    const struct {
        int met;  // the piece met, by its place in the row
        float gap;
        glm::vec2 wall;
    } cases[] = {
        {1, 0.0f, {0.0f, 4.0f}},    // pieces end to end join; a gap of 1 does not
        {4, 0.0f, {12.0f, 13.0f}},  // nor an L corner's arm dropping from the row's end
        {2, 0.0f, {5.0f, 8.0f}},    // the run holding the piece, not the one before it
        {0, 0.0f, {0.0f, 4.0f}},    // nor one after it, nor an L corner's arm rising from it
        {3, 0.5f, {5.0f, 8.0f}},    // the tall wall across the row's end is no part of it
        {2, 1.0f, {0.0f, 8.0f}},    // a gap as wide as the given one joins
        {4, 3.9f, {12.0f, 13.0f}},  // a wider one does not
        {4, 4.0f, {0.0f, 13.0f}},
    };
    for (const bool stepped : {false, true}) {
        World world{"Row"};
        if (stepped) world.GetSystemManager().AddSystem("CollisionSystem");
        const auto add = [&](glm::vec2 min, glm::vec2 max) {
            const Entity piece = world.CreateEntity();
            world.AddComponent<Position>(piece)->value = {0.5f * (min + max), 0.0f};
            world.AddComponent<Collider>(piece)->size = max - min;
        };
        add({8.0f, -5.0f}, {9.0f, 5.0f});
        add({-1.0f, -0.5f}, {0.0f, 5.0f});
        add({13.0f, -5.0f}, {14.0f, 0.5f});
        for (const glm::vec2 piece : pieces) add({piece[0], -0.5f}, {piece[1], 0.5f});
        if (stepped) world.Update();
        for (const auto& test : cases) {
            const glm::vec2 piece = pieces[test.met];
            const CollisionBox met{{piece[0], -0.5f}, {piece[1], 0.5f}};
            const CollisionBox wall = Walls::WallOf(world, met, 0, test.gap);
            EXPECT_TRUE(wall.min == glm::vec2(test.wall[0], -0.5f) &&
                        wall.max == glm::vec2(test.wall[1], 0.5f))
                << "piece " << test.met << ", gap " << test.gap << (stepped ? ", stepped" : "")
                << ": " << wall.min.x << ", " << wall.min.y << " to " << wall.max.x << ", "
                << wall.max.y;
        }
    }
}

}  // namespace
