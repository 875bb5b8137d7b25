/*
 * Checks that kills recorded through EnemyCollision are counted by the world's "EnemyCollision"
 * system. A kill recorded while that system is absent is lost, and removing then re-adding the
 * system starts the count again from zero.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/gameplay/EnemyCollision.h"

namespace {

TEST(EnemyCollisionTest, KillCounterBelongsToTheWorldsSystem) {
    World world{"Test"};
    EnemyCollision::RecordKill(world);
    EXPECT_EQ(EnemyCollision::GetKillCount(world), 0) << "no system, nothing counted";

    world.GetSystemManager().AddSystem("EnemyCollision");
    // The kill recorded before the system existed is not carried over, so counting starts at 0.
    EXPECT_EQ(EnemyCollision::GetKillCount(world), 0);
    EnemyCollision::RecordKill(world);
    EnemyCollision::RecordKill(world);
    EXPECT_EQ(EnemyCollision::GetKillCount(world), 2);

    // A world loaded anew makes its systems anew, and so starts counting from 0.
    world.GetSystemManager().RemoveSystem("EnemyCollision");
    world.GetSystemManager().AddSystem("EnemyCollision");
    EXPECT_EQ(EnemyCollision::GetKillCount(world), 0);
}

}  // namespace
