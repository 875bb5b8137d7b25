#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/HolderCache.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"

namespace {

std::vector<Entity::Id> Ids(const std::vector<HolderCache<Collider, Position>::Holder>& holders) {
    std::vector<Entity::Id> ids;
    for (const auto& [entity, collider, position] : holders) {
        EXPECT_NE(collider, nullptr);
        EXPECT_NE(position, nullptr);
        ids.push_back(entity.GetID());
    }
    return ids;
}

// The holders of every type, in id order, as they are after each change of the components: one
// that gains the missing type joins, one whose component is removed leaves once it is destroyed.
TEST(HolderCacheTest, HoldersFollowTheComponentsAsTheyChange) {
    World world("Holders");
    std::vector<Entity> entities;
    for (int index = 0; index < 4; ++index) entities.push_back(world.CreateEntity());
    for (int index : {3, 0, 1}) world.AddComponent<Collider>(entities[index]);
    for (int index : {1, 2, 3}) world.AddComponent<Position>(entities[index]);
    HolderCache<Collider, Position> cache;
    EXPECT_EQ(Ids(cache.Of(world)), (std::vector<Entity::Id>{1, 3}));
    EXPECT_EQ(cache.Of(world)[0],
              (std::make_tuple(entities[1], world.GetComponent<Collider>(entities[1]),
                               world.GetComponent<Position>(entities[1]))));

    world.AddComponent<Position>(entities[0]);
    EXPECT_EQ(Ids(cache.Of(world)), (std::vector<Entity::Id>{0, 1, 3}));

    world.RemoveComponent<Collider>(entities[1]);
    world.GetComponentManager().FlushRemovals();
    EXPECT_EQ(Ids(cache.Of(world)), (std::vector<Entity::Id>{0, 3}));

    HolderCache<Collider, Position> none;
    World empty("Empty");
    EXPECT_TRUE(none.Of(empty).empty());
}

}  // namespace
