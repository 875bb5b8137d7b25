// The shipped levels as a player's feet find them: the free floor is walked as a grid from the
// player's start with the player's own collider, blocked by every solid box that stays put (walls
// and props), and carried on by each door the walk touches. Every door and every enemy must be
// reached that way. A new player gets a fair start: no enemy reaches the player in the first
// seconds after the level shows or after a door carries the player.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <map>
#include <numeric>
#include <optional>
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
#include "engine/graphics/UITransform.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/DoorBehavior.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/Follower.h"
#include "game/gameplay/Health.h"
#include "game/gameplay/LevelWorlds.h"
#include "game/gameplay/ObeliskBehavior.h"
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
// The time a player has, after a level shows or a door carries it, before any enemy may strike.
constexpr float kGraceSeconds = 3.0f;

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
    bool Free(Cell cell, float margin = kMargin) const {
        return Clear(Grown(PlayerBox(cell), margin));
    }
    // Whether the box touches no solid box (flush with one counts as clear).
    bool Clear(const CollisionBox& box) const {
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
// within reach of, by name, and where each area door sets the player down.
struct Walk {
    std::set<std::string> reached;
    // Where the player's position can stand.
    std::set<Cell> cells;
    // Per area door: where the player touched it and where it was set down.
    std::map<std::string, std::set<std::pair<Cell, Cell>>> arrivals;
};

// The walk keeps the margin from every solid box; the player itself can stand flush with them.
Walk WalkFromStart(const LevelMap& map, float margin = kMargin) {
    Walk walk;
    std::set<std::string>& reached = walk.reached;
    std::set<Cell>& seen = walk.cells;
    std::queue<Cell> open;
    const auto visit = [&](Cell cell) {
        if (seen.size() > 2000000 || !map.Free(cell, margin) || !seen.insert(cell).second) return;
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
            if (door.teleport == 0.0f) continue;
            const Cell arrival = map.Shifted(cell, door.teleport);
            walk.arrivals[door.name].insert({cell, arrival});
            visit(arrival);
        }
        for (const auto& [name, box] : map.enemies) {
            if (Intersects(feet, Grown(box, kFightReach))) reached.insert(name);
        }
        for (const Cell& step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            visit({cell.first + step.first, cell.second + step.second});
        }
    }
    return walk;
}

// Where an enemy can strike a player standing at a point within the grace time: a knight or the
// captain from anywhere it can walk to by then, round walls and props, when the player is within
// its attack range; an obelisk when the player is in its range and a bullet fired after its
// cooldown gets there by then. Walls stop walkers and bullets.
class Strikers {
public:
    Strikers(World& world, const LevelMap& map) : solids(map.solids) {
        world.GetEntityManager().GetEntityList().ForEach<Position>([&](Entity entity,
                                                                       Position* position) {
            const std::string name = world.GetEntityName(entity);
            if (const auto* knight = world.GetComponent<EnemyBehavior>(entity)) {
                AddWalker(map,
                          {name,
                           static_cast<float>(knight->attackRange),
                           knight->aggroRange,
                           glm::vec2(position->value),
                           {}},
                          *world.GetComponent<Collider>(entity), knight->moveSpeed);
            } else if (const auto* captain = world.GetComponent<CaptainBehavior>(entity)) {
                AddWalker(map,
                          {name,
                           captain->attackRange,
                           captain->aggroRange,
                           glm::vec2(position->value),
                           {}},
                          *world.GetComponent<Collider>(entity), captain->moveSpeed);
            } else if (const auto* obelisk = world.GetComponent<ObeliskBehavior>(entity)) {
                const glm::vec2 at(position->value);
                shooters.push_back({name, at, at + obelisk->shootingOffset, obelisk->maxDistance,
                                    obelisk->cooldownTime, obelisk->bulletSpeed});
            }
        });
    }

    // The names of the enemies that can strike a player standing at the point, having come there
    // from a door's near side, when it did. A knight or the captain stays at its post until the
    // player comes within its aggro range, at either place.
    std::vector<std::string> At(glm::vec2 point, std::optional<glm::vec2> nearSide) const {
        const auto within = [&](glm::vec2 post, float range) {
            return glm::length(post - point) < range ||
                   (nearSide && glm::length(post - *nearSide) < range);
        };
        std::vector<std::string> names;
        for (const Walker& walker : walkers) {
            const bool noticed = within(walker.post, walker.aggroRange);
            const bool strikes =
                noticed &&
                std::any_of(walker.ground.begin(), walker.ground.end(), [&](glm::vec2 at) {
                    return glm::length(at - point) < walker.attackRange;
                });
            if (strikes) names.push_back(walker.name);
        }
        // An obelisk that saw the player at the door's near side may be about to fire.
        for (const Shooter& shooter : shooters) {
            const float apart = glm::length(shooter.muzzle - point);
            const float flight = std::max(0.0f, apart - kShotSlack) / shooter.bulletSpeed;
            const bool cooled = nearSide && glm::length(shooter.at - *nearSide) < shooter.range;
            if (glm::length(shooter.at - point) < shooter.range &&
                (cooled ? 0.0f : shooter.cooldown) + flight <= kGraceSeconds &&
                InLineOfFire(shooter.muzzle, point)) {
                names.push_back(shooter.name);
            }
        }
        return names;
    }

    // Enemies that stand in a wall and so cannot walk at all.
    std::vector<std::string> stuck;

private:
    // A bullet strikes when its box meets the player's: about this much before the player's
    // position.
    static constexpr float kShotSlack = 1.0f;

    struct Walker {
        std::string name;
        float attackRange = 0.0f;
        float aggroRange = 0.0f;
        glm::vec2 post{0.0f};
        std::vector<glm::vec2> ground;
    };
    struct Shooter {
        std::string name;
        glm::vec2 at{0.0f};
        glm::vec2 muzzle{0.0f};
        float range = 0.0f;
        float cooldown = 0.0f;
        float bulletSpeed = 0.0f;
    };

    void AddWalker(const LevelMap& map, Walker walker, const Collider& collider, float speed) {
        const glm::vec3 start(walker.post, 0.0f);
        const auto free = [&](Cell cell) {
            const CollisionBox box = CollisionBox::Of(collider, At(start, cell));
            return std::none_of(map.solids.begin(), map.solids.end(),
                                [&](const CollisionBox& solid) { return Intersects(box, solid); });
        };
        if (!free({0, 0})) {
            stuck.push_back(walker.name);
            return;
        }
        // Distances walked from cell to cell, straight or diagonal, run up to 8.3 % over the
        // straight line: the budget allows for that, so no ground within reach is left out.
        const float budget = kGraceSeconds * speed / kCell * 1.0824f;
        std::map<Cell, float> taken{{{0, 0}, 0.0f}};
        using Open = std::pair<float, Cell>;
        std::priority_queue<Open, std::vector<Open>, std::greater<Open>> open;
        open.push({0.0f, {0, 0}});
        while (!open.empty()) {
            const auto [walked, cell] = open.top();
            open.pop();
            if (walked > taken[cell]) continue;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const Cell step{cell.first + dx, cell.second + dy};
                    const float next = walked + ((dx != 0 && dy != 0) ? std::sqrt(2.0f) : 1.0f);
                    if (next > budget || !free(step)) continue;
                    const auto known = taken.find(step);
                    if (known != taken.end() && known->second <= next) continue;
                    taken[step] = next;
                    open.push({next, step});
                }
            }
        }
        for (const auto& [cell, distance] : taken) walker.ground.emplace_back(At(start, cell));
        walkers.push_back(std::move(walker));
    }

    // No solid box (a wall or a prop, which snuff bullets) lies on the line between the points.
    bool InLineOfFire(glm::vec2 from, glm::vec2 to) const {
        const int steps = static_cast<int>(glm::length(to - from) / kCell) + 1;
        for (int step = 0; step <= steps; ++step) {
            const glm::vec2 at = glm::mix(from, to, static_cast<float>(step) / steps);
            const CollisionBox point{at, at};
            for (const CollisionBox& solid : solids) {
                if (solid.Overlaps(point)) return false;
            }
        }
        return true;
    }

    static glm::vec3 At(glm::vec3 start, Cell cell) {
        return start + glm::vec3(cell.first * kCell, cell.second * kCell, 0.0f);
    }

    std::vector<CollisionBox> solids;
    std::vector<Walker> walkers;
    std::vector<Shooter> shooters;
};

// A knight waiting at its post: it notices a player who comes within its aggro range.
struct Watcher {
    std::string name;
    glm::vec2 post{0.0f};
    float range = 0.0f;
};

// How far from where a knight met the player its fight may carry the player: knockbacks, dashes,
// a step back.
constexpr float kFightDrift = 3.0f;

// The knights a player walking from the start meets, in every order the walk allows: with the
// knights in alive still standing, the floor is walked without coming into their sight, and each
// spot where the walk first would must lie in the sight of one knight alone, and kFightDrift beyond
// the sight of every other. That knight falls there, and the walk goes on from the start. The
// faults: the names of knights met together, and the first spot where they were.
void MeetKnights(const LevelMap& map, const std::vector<Watcher>& knights, unsigned alive,
                 std::set<unsigned>& walked, std::map<std::string, glm::vec2>& faults) {
    if (!walked.insert(alive).second) return;
    const auto sees = [&](std::size_t knight, glm::vec2 at, float beyond) {
        return (alive & (1u << knight)) != 0 &&
               glm::length(at - knights[knight].post) < knights[knight].range + beyond;
    };
    std::set<unsigned> met;
    std::set<Cell> seen;
    std::queue<Cell> open;
    const auto visit = [&](Cell cell) {
        if (!map.Free(cell) || !seen.insert(cell).second) return;
        const glm::vec2 at(map.At(cell));
        std::vector<std::size_t> seeing;
        std::vector<std::size_t> near;
        for (std::size_t knight = 0; knight < knights.size(); ++knight) {
            if (sees(knight, at, 0.0f)) seeing.push_back(knight);
            if (sees(knight, at, kFightDrift)) near.push_back(knight);
        }
        if (seeing.empty()) {
            open.push(cell);
            return;
        }
        for (std::size_t knight : seeing) met.insert(static_cast<unsigned>(knight));
        if (near.size() > 1) {
            std::string names;
            for (std::size_t knight : near) names += knights[knight].name + ", ";
            faults.emplace(names, at);
        }
    };
    visit({0, 0});
    while (!open.empty()) {
        const Cell cell = open.front();
        open.pop();
        for (const Cell& step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            visit({cell.first + step.first, cell.second + step.second});
        }
    }
    for (unsigned knight : met) MeetKnights(map, knights, alive & ~(1u << knight), walked, faults);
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
        const std::set<std::string> reached = WalkFromStart(map).reached;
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

// Where the player stands, a free box of twice the player's size holds its box: every passage it
// can walk or dash into leaves the box's own width (or depth) to spare across it, and is left again
// at a person's aim rather than only along a perfect line. A gap narrower than the box has no way
// in. The spots of the walk where no such box fits, as the places of the player's box centre.
std::vector<glm::vec2> TightSpots(const LevelMap& map, const Walk& walk) {
    const glm::vec2 half = 0.5f * map.playerCollider->size;
    // The grid may miss the one place a box fits exactly: half a step less fits between its cells.
    const glm::vec2 roomHalf = 2.0f * half - glm::vec2(0.5f * kCell);
    const glm::ivec2 reach(glm::round(half / kCell));
    std::map<Cell, bool> roomy;
    const auto roomAt = [&](Cell cell) {
        const auto known = roomy.find(cell);
        if (known != roomy.end()) return known->second;
        const glm::vec2 centre = 0.5f * (map.PlayerBox(cell).min + map.PlayerBox(cell).max);
        return roomy[cell] = map.Clear({centre - roomHalf, centre + roomHalf});
    };
    std::vector<glm::vec2> tight;
    for (const Cell& cell : walk.cells) {
        bool held = false;
        for (int dx = -reach.x; dx <= reach.x && !held; ++dx) {
            for (int dy = -reach.y; dy <= reach.y && !held; ++dy) {
                held = roomAt({cell.first + dx, cell.second + dy});
            }
        }
        if (!held) tight.push_back(0.5f * (map.PlayerBox(cell).min + map.PlayerBox(cell).max));
    }
    return tight;
}

TEST_F(ShippedLevelsGLTest, EveryPassageThePlayerCanEnterLeavesItsOwnBoxToSpare) {
    for (int level = 1; level <= LastLevel; ++level) {
        World world("Check");
        ASSERT_TRUE(world.LoadWorld(LevelWorldPath(level))) << level;
        const LevelMap map(world);
        ASSERT_NE(map.playerCollider, nullptr) << "level " << level << " has no player";
        const Walk walk = WalkFromStart(map, 0.0f);
        ASSERT_GT(walk.cells.size(), 1000u) << "level " << level;
        const std::vector<glm::vec2> tight = TightSpots(map, walk);
        EXPECT_TRUE(tight.empty())
            << "level " << level << ": " << tight.size()
            << " spots of tight passages, the first with the player's box at (" << tight.front().x
            << ", " << tight.front().y << ")";
    }
}

// A player reads how hurt each knight is over its head, and the captain along the top of the
// screen: every enemy of a level has one bar and one frame following it by name, the bar showing
// the enemy's own health. A knight's ride over it; the captain's hold their place.
TEST_F(ShippedLevelsGLTest, EveryEnemyCarriesItsHealthBar) {
    int captains = 0;
    for (int level = 1; level <= LastLevel; ++level) {
        World world("Check");
        ASSERT_TRUE(world.LoadWorld(LevelWorldPath(level))) << level;
        world.GetSystemManager().InitAll();
        std::map<Entity, int> bars, frames;
        EntityList& entities = world.GetEntityManager().GetEntityList();
        entities.ForEach<Follower, UITransform>([&](Entity entity, Follower* follower,
                                                    UITransform*) {
            const Entity enemy = follower->GetTargetEntity();
            const bool knight = enemy.IsValid() && world.GetComponent<EnemyBehavior>(enemy);
            const bool captain = enemy.IsValid() && world.GetComponent<CaptainBehavior>(enemy);
            ASSERT_TRUE(knight || captain)
                << "level " << level << ": " << world.GetEntityName(entity) << " follows no enemy";
            EXPECT_EQ(follower->holdPlace, captain) << world.GetEntityName(entity);
            const Health* bar = world.GetComponent<Health>(entity);
            ++(bar ? bars : frames)[enemy];
            if (bar == nullptr) return;
            EXPECT_TRUE(bar->IsActive() && bar->GetTargetEntity() == enemy)
                << "level " << level << ": " << world.GetEntityName(entity);
            EXPECT_EQ(bar->maxHealth, Health::ReadHealth(world, enemy).value_or(-1))
                << world.GetEntityName(entity);
        });
        const auto expectOneEach = [&](Entity enemy) {
            EXPECT_EQ(bars[enemy], 1) << "level " << level << ": " << world.GetEntityName(enemy);
            EXPECT_EQ(frames[enemy], 1) << "level " << level << ": " << world.GetEntityName(enemy);
        };
        entities.ForEach<EnemyBehavior>(
            [&](Entity knight, EnemyBehavior*) { expectOneEach(knight); });
        entities.ForEach<CaptainBehavior>([&](Entity captain, CaptainBehavior*) {
            expectOneEach(captain);
            ++captains;
        });
        world.GetSystemManager().ExitAll();
    }
    EXPECT_EQ(captains, 1);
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

// The level shows, or a door has just carried the player (at any height of the door): for the
// next seconds no enemy that noticed the player can strike, so none waits on an arrival point
// either.
TEST_F(ShippedLevelsGLTest, NoEnemyStrikesInTheFirstSecondsOfALevelOrAfterADoor) {
    for (int level = 1; level <= LastLevel; ++level) {
        World world("Check");
        ASSERT_TRUE(world.LoadWorld(LevelWorldPath(level))) << level;
        const LevelMap map(world);
        const Strikers strikers(world, map);
        EXPECT_TRUE(strikers.stuck.empty())
            << "level " << level << ": " << strikers.stuck.front() << " stands in a wall";
        struct Arrival {
            std::string where;
            glm::vec2 point;
            std::optional<glm::vec2> nearSide;
        };
        std::vector<Arrival> arrivals{{"the start", map.start, std::nullopt}};
        for (const auto& [door, cells] : WalkFromStart(map).arrivals) {
            for (const auto& [touch, arrival] : cells) {
                arrivals.push_back({door, map.At(arrival), map.At(touch)});
            }
        }
        std::set<std::string> reported;
        for (const auto& [where, point, nearSide] : arrivals) {
            for (const std::string& enemy : strikers.At(point, nearSide)) {
                if (!reported.insert(where + enemy).second) continue;
                ADD_FAILURE() << "level " << level << ": " << enemy << " strikes within "
                              << kGraceSeconds << " s of " << where << " (at " << point.x << ", "
                              << point.y << ")";
            }
        }
    }
}

// A bolt comes out at its obelisk's muzzle (the obelisk's feet plus its shooting offset) with the
// bolt's own box: one that comes out touching a wall or a prop is snuffed the moment it is fired,
// and the obelisk never strikes anyone.
TEST_F(ShippedLevelsGLTest, EveryObelisksBoltLeavesItsMuzzleClearOfWallsAndProps) {
    int obelisks = 0;
    for (int level = 1; level <= LastLevel; ++level) {
        World world("Check");
        ASSERT_TRUE(world.LoadWorld(LevelWorldPath(level))) << level;
        const LevelMap map(world);
        struct Muzzle {
            std::string obelisk;
            std::string bolt;
            glm::vec3 at;
        };
        std::vector<Muzzle> muzzles;
        world.GetEntityManager().GetEntityList().ForEach<ObeliskBehavior, Position>(
            [&](Entity entity, ObeliskBehavior* obelisk, Position* position) {
                muzzles.push_back({world.GetEntityName(entity), obelisk->bulletArchetypeName,
                                   position->value + glm::vec3(obelisk->shootingOffset, 0.0f)});
            });
        for (const auto& [obelisk, bolt, at] : muzzles) {
            ++obelisks;
            const Collider* collider =
                world.GetComponent<Collider>(world.InstantiateArchetype(bolt));
            ASSERT_NE(collider, nullptr)
                << "level " << level << ": " << obelisk << " fires no bolt";
            const CollisionBox box = CollisionBox::Of(*collider, at);
            for (const CollisionBox& solid : map.solids) {
                EXPECT_FALSE(solid.Overlaps(box))
                    << "level " << level << ": " << obelisk << "'s bolt comes out at (" << at.x
                    << ", " << at.y << ") against the solid box from (" << solid.min.x << ", "
                    << solid.min.y << ") to (" << solid.max.x << ", " << solid.max.y << ")";
            }
        }
    }
    EXPECT_GT(obelisks, 0);
}

// The first level, where a new player learns to fight: its knights come one at a time, whichever
// way the player goes and whichever falls first. Two knights at once empty a full health bar in
// seconds; one alone takes half a minute.
TEST_F(ShippedLevelsGLTest, LevelOnesKnightsAreMetOneAtATime) {
    World world("Check");
    ASSERT_TRUE(world.LoadWorld(LevelWorldPath(1)));
    const LevelMap map(world);
    std::vector<Watcher> knights;
    world.GetEntityManager().GetEntityList().ForEach<EnemyBehavior, Position>(
        [&](Entity entity, EnemyBehavior* knight, Position* position) {
            knights.push_back(
                {world.GetEntityName(entity), glm::vec2(position->value), knight->aggroRange});
        });
    ASSERT_GE(knights.size(), 2u);
    std::set<unsigned> walked;
    std::map<std::string, glm::vec2> faults;
    MeetKnights(map, knights, (1u << knights.size()) - 1, walked, faults);
    for (const auto& [names, at] : faults) {
        ADD_FAILURE() << names << "met together at (" << at.x << ", " << at.y << ")";
    }
}

// The most knight health a player must take down on one health bar: from the start to the first
// door, which heals, or from one door to the next, the kills a door asks for beyond the door
// before, counted as the level's heaviest knights.
int MostKnightHealthBetweenHeals(World& world, const LevelMap& map) {
    std::vector<int> healths;
    world.GetEntityManager().GetEntityList().ForEach<EnemyBehavior>(
        [&](Entity, EnemyBehavior* knight) { healths.push_back(knight->health); });
    std::sort(healths.rbegin(), healths.rend());
    std::set<int> kills;
    for (const Door& door : map.doors) kills.insert(door.kills);
    int most = 0, before = 0;
    for (const int asked : kills) {
        const int stretch = std::min(asked, static_cast<int>(healths.size())) - before;
        const auto heaviest = healths.begin();
        most = std::max(most, std::accumulate(heaviest, heaviest + std::max(stretch, 0), 0));
        before = asked;
    }
    return most;
}

// Level one is the first a player fights: it asks no more of one health bar than level two does,
// so the health its first knights leave is enough for the next, or a door gives it back first.
TEST_F(ShippedLevelsGLTest, LevelOneAsksNoMoreOfOneHealthBarThanLevelTwo) {
    std::vector<int> most;
    for (int level : {1, 2}) {
        World world("Check");
        ASSERT_TRUE(world.LoadWorld(LevelWorldPath(level))) << level;
        most.push_back(MostKnightHealthBetweenHeals(world, LevelMap(world)));
    }
    EXPECT_GT(most[0], 0);
    EXPECT_LE(most[0], most[1]) << "knight health between heals, level one against level two";
}

}  // namespace
