#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/CollisionGrid.h"
#include "game/gameplay/Velocity.h"

namespace {

// Boxes of many sizes scattered over a 100 by 100 field, one far larger than the grid files (it is
// near everything) and one holding a NaN (it is near nothing), every seventh of them moving. Every
// standing box that an area overlaps is visited exactly once, whether the area is a point, a cell
// or two, or too large for the grid, and no moving one is.
TEST(CollisionGridTest, EveryStandingBoxOverlappingTheAreaIsVisitedOnce) {
    constexpr int kBoxes = 300;
    std::vector<Position> positions(kBoxes);
    std::vector<Collider> colliders(kBoxes);
    std::vector<Velocity> velocities(kBoxes);
    const auto moves = [](int index) { return index % 7 == 3; };
    std::vector<CollisionEntry> entries;
    std::uint32_t seed = 7;
    const auto next = [&seed](float range) {
        seed = seed * 1664525u + 1013904223u;
        return range * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int index = 0; index < kBoxes; ++index) {
        positions[index].value = {next(100.0f), next(100.0f), 0.0f};
        colliders[index].size = {0.1f + next(index % 10 == 0 ? 12.0f : 2.0f), 0.1f + next(2.0f)};
        entries.push_back({&positions[index], &colliders[index],
                           moves(index) ? &velocities[index] : nullptr,
                           Entity(static_cast<Entity::Id>(index))});
    }
    colliders[0].size = {1e6f, 1e6f};
    colliders[1].size = {std::nanf(""), 1.0f};
    CollisionGrid grid;
    grid.Build(entries, 1.0f / 60.0f);

    const auto boxOf = [&](int index) {
        return CollisionBox::Of(colliders[index], positions[index].value);
    };
    for (int query = 0; query < 60; ++query) {
        const glm::vec2 corner(next(110.0f) - 5.0f, next(110.0f) - 5.0f);
        const float size = query % 20 == 0 ? 200.0f : next(query % 3 == 0 ? 0.0f : 8.0f);
        const CollisionBox area{corner, corner + glm::vec2(size, next(8.0f))};
        std::map<Entity::Id, int> visits;
        grid.ForEachStandingNear(area, [&](Entity entity) { ++visits[entity.GetID()]; });
        for (const auto& [id, count] : visits) {
            EXPECT_EQ(count, 1) << "box " << id;
            EXPECT_FALSE(moves(static_cast<int>(id))) << "moving box " << id;
        }
        for (int index = 0; index < kBoxes; ++index) {
            if (!moves(index) && boxOf(index).Overlaps(area)) {
                EXPECT_EQ(visits.count(static_cast<Entity::Id>(index)), 1u)
                    << "box " << index << " missed by query " << query;
            }
        }
        EXPECT_EQ(visits.count(1), 0u) << "the NaN box";
    }
}

}  // namespace
