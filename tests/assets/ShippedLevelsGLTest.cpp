// The shipped levels as a player's feet find them: the free floor is walked as a grid from the
// player's start with the player's own collider, blocked by every solid box that stays put (walls
// and props), and carried on by each door the walk touches. Every door and every enemy must be
// reached that way.

#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/EntityList.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/MainCamera.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/DoorBehavior.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/LevelWorlds.h"
#include "game/gameplay/Velocity.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

// Grid step of the walk, in world units.
constexpr float kCell = 0.1f;
// Room a passage must leave on each side of the player's box: a gap exactly as wide as the box is
// one that only a perfect line gets through.
constexpr float kMargin = 0.15f;
// How close the player's box must come to an enemy's to fight it.
constexpr float kFightReach = 1.0f;

using Cell = std::pair<int, int>;

CollisionBox Grown(CollisionBox box, float by) {
    box.min -= glm::vec2(by);
    box.max += glm::vec2(by);
    return box;
}

// Touching edges count as overlap in the engine's test; here they do not, so a box may stand
// flush with a wall.
bool Intersects(const CollisionBox& a, const CollisionBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

struct Door {
    std::string name;
    CollisionBox trigger;
    float teleport;  // along x; 0 for a level-change door
    int kills;       // the enemy kill requirement
};

// One level loaded and reduced to what the walk needs.
class LevelMap {
public:
    explicit LevelMap(World& world) {
        const Entity player = world.GetEntityByName("Player");
        playerCollider = world.GetComponent<Collider>(player);
        start = world.GetComponent<Position>(player)->value;
        world.GetEntityManager().GetEntityList().ForEach<Collider, Position>(
            [&](Entity entity, Collider* collider, Position* position) {
                const CollisionBox box = CollisionBox::Of(*collider, position->value);
                if (const auto* door = world.GetComponent<DoorBehavior>(entity)) {
                    doors.push_back(
                        {world.GetEntityName(entity) + " " + std::to_string(doors.size()), box,
                         door->levelChange ? 0.0f : static_cast<float>(door->teleportDistance),
                         door->enemyKillRequirement});
                } else if (world.GetComponent<EnemyBehavior>(entity) ||
                           world.GetComponent<CaptainBehavior>(entity)) {
                    enemies.push_back({world.GetEntityName(entity), box});
                } else if (!collider->isTrigger && !world.GetComponent<Velocity>(entity)) {
                    solids.push_back(box);
                }
            });
    }

    glm::vec3 At(Cell cell) const {
        return start + glm::vec3(cell.first * kCell, cell.second * kCell, 0.0f);
    }
    CollisionBox PlayerBox(Cell cell) const { return CollisionBox::Of(*playerCollider, At(cell)); }
    bool Free(Cell cell) const {
        const CollisionBox box = Grown(PlayerBox(cell), kMargin);
        for (const CollisionBox& solid : solids) {
            if (Intersects(box, solid)) return false;
        }
        return true;
    }
    Cell Shifted(Cell cell, float x) const {
        return {cell.first + static_cast<int>(std::lround(x / kCell)), cell.second};
    }

    const Collider* playerCollider = nullptr;
    glm::vec3 start{0.0f};
    std::vector<CollisionBox> solids;
    std::vector<Door> doors;
    std::vector<std::pair<std::string, CollisionBox>> enemies;
};

// What the player reaches on foot from its start: the doors it touches and the enemies it comes
// within reach of, by name.
std::set<std::string> Reached(const LevelMap& map) {
    std::set<std::string> reached;
    std::set<Cell> seen;
    std::queue<Cell> open;
    const auto visit = [&](Cell cell) {
        if (seen.size() > 2000000 || !map.Free(cell) || !seen.insert(cell).second) return;
        open.push(cell);
    };
    visit({0, 0});
    while (!open.empty()) {
        const Cell cell = open.front();
        open.pop();
        const CollisionBox feet = map.PlayerBox(cell);
        for (const Door& door : map.doors) {
            if (!Intersects(feet, door.trigger)) continue;
            reached.insert(door.name);
            if (door.teleport != 0.0f) visit(map.Shifted(cell, door.teleport));
        }
        for (const auto& [name, box] : map.enemies) {
            if (Intersects(feet, Grown(box, kFightReach))) reached.insert(name);
        }
        for (const Cell& step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            visit({cell.first + step.first, cell.second + step.second});
        }
    }
    return reached;
}

class ShippedLevelsGLTest : public GraphicsTest {
protected:
    void TearDown() override { GetMainCamera().Choose(nullptr); }
};

TEST_F(ShippedLevelsGLTest, EveryDoorAndEnemyIsReachedOnFootFromThePlayersStart) {
    for (int level = 1; level <= LastLevel; ++level) {
        World world("Check");
        ASSERT_TRUE(world.LoadWorld(LevelWorldPath(level))) << level;
        const LevelMap map(world);
        ASSERT_NE(map.playerCollider, nullptr) << "level " << level << " has no player";
        ASSERT_TRUE(map.Free({0, 0})) << "level " << level << ": the player starts in a wall";
        ASSERT_FALSE(map.doors.empty()) << "level " << level;
        const std::set<std::string> reached = Reached(map);
        for (const Door& door : map.doors) {
            EXPECT_TRUE(reached.count(door.name))
                << "level " << level << ": " << door.name << " cannot be reached on foot";
        }
        for (const auto& enemy : map.enemies) {
            EXPECT_TRUE(reached.count(enemy.first))
                << "level " << level << ": " << enemy.first << " cannot be reached on foot";
        }
    }
}

// Each door asks for kills the level can give: the way out for every enemy of the level, a door
// between rooms for no more than that. No two enemies start on top of each other, and some level
// has a pitfall among its knights to knock them into.
TEST_F(ShippedLevelsGLTest, DoorsAskForTheEnemiesTheLevelHoldsAndEnemiesStandApart) {
    bool pitAmongKnights = false;
    for (int level = 1; level <= LastLevel; ++level) {
        World world("Check");
        ASSERT_TRUE(world.LoadWorld(LevelWorldPath(level))) << level;
        const LevelMap map(world);
        const int enemies = static_cast<int>(map.enemies.size());
        EXPECT_GT(enemies, 0) << "level " << level << " holds no enemy";
        for (const Door& door : map.doors) {
            if (door.teleport == 0.0f) {
                EXPECT_EQ(door.kills, enemies) << "level " << level << ": " << door.name;
            } else {
                EXPECT_LE(door.kills, enemies) << "level " << level << ": " << door.name;
            }
        }
        for (std::size_t a = 0; a < map.enemies.size(); ++a) {
            for (std::size_t b = a + 1; b < map.enemies.size(); ++b) {
                EXPECT_FALSE(Intersects(map.enemies[a].second, map.enemies[b].second))
                    << "level " << level << ": " << map.enemies[a].first << " and "
                    << map.enemies[b].first << " start on top of each other";
            }
        }
        bool knights = false, pit = false;
        world.GetEntityManager().GetEntityList().ForEach<Position>([&](Entity entity, Position*) {
            knights = knights || world.GetComponent<EnemyBehavior>(entity) != nullptr;
            pit = pit || world.GetEntityName(entity).find("Pitfall") != std::string::npos;
        });
        pitAmongKnights = pitAmongKnights || (knights && pit);
    }
    EXPECT_TRUE(pitAmongKnights) << "no level has a pitfall where knights fight";
}

}  // namespace
