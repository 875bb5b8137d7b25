#pragma once

// The player's fights as a watcher of the screen sees them: how long the player took over each
// enemy it killed, from the frame in which the enemy first lost health to the frame in which it
// fell, written as "killed <entity name> in <seconds> s"; and the knights that fought the player
// at once - out of their rest and not yet dead together - written as "knights met at once: <name>
// and <name>", once a pair and world. It reads the world and never changes it.

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/EnemyBehavior.h"

class FightLog {
public:
    // The seconds each kill took, in the order the enemies fell.
    struct Times {
        std::vector<double> knights;
        std::vector<double> captains;
    };

    // Looks at the enemies after a frame that ended at the given game time.
    void Watch(World& world, double now, std::ostream& out) {
        WatchKind<EnemyBehavior>(world, now, out, times.knights);
        WatchKind<CaptainBehavior>(world, now, out, times.captains);
        WatchKnightsAtOnce(world, out);
    }

    // A world was loaded: its enemies are new ones, whatever ids they reuse.
    void ForgetFights() {
        fights.clear();
        pairsSeen.clear();
    }

    const Times& GetTimes() const { return times; }
    int GetPairsMetAtOnce() const { return pairsMetAtOnce; }

    static double Median(std::vector<double> values) {
        if (values.empty()) return 0.0;
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 == 1 ? values[middle]
                                      : 0.5 * (values[middle - 1] + values[middle]);
    }

private:
    struct Fight {
        int health = 0;
        std::optional<double> firstHit;
        bool fallen = false;
    };

    // The knight and the captain share the names of their health and their death.
    template <class Enemy>
    void WatchKind(World& world, double now, std::ostream& out, std::vector<double>& kills) {
        world.GetEntityManager().GetEntityList().ForEach<Enemy>([&](Entity entity, Enemy* enemy) {
            auto [at, fresh] = fights.try_emplace(entity.GetID());
            Fight& fight = at->second;
            if (fresh) fight.health = enemy->health;
            if (!fresh && enemy->health < fight.health && !fight.firstHit) fight.firstHit = now;
            fight.health = enemy->health;
            if (fight.fallen || enemy->GetState() != Enemy::Death) return;
            fight.fallen = true;
            // An enemy that fell untouched (into a pit the player never knocked it toward) took
            // no fight.
            if (!fight.firstHit) return;
            const double seconds = now - *fight.firstHit;
            kills.push_back(seconds);
            out << "killed " << world.GetEntityName(entity) << " in " << seconds << " s\n";
        });
    }

    void WatchKnightsAtOnce(World& world, std::ostream& out) {
        std::vector<Entity> fighting;
        world.GetEntityManager().GetEntityList().ForEach<EnemyBehavior>(
            [&](Entity entity, EnemyBehavior* knight) {
                const int state = knight->GetState();
                if (state != EnemyBehavior::Idle && state != EnemyBehavior::Death) {
                    fighting.push_back(entity);
                }
            });
        for (std::size_t first = 0; first < fighting.size(); ++first) {
            for (std::size_t second = first + 1; second < fighting.size(); ++second) {
                const std::string pair = world.GetEntityName(fighting[first]) + " and " +
                                         world.GetEntityName(fighting[second]);
                if (!pairsSeen.insert(pair).second) continue;
                ++pairsMetAtOnce;
                out << "knights met at once: " << pair << "\n";
            }
        }
    }

    std::map<Entity::Id, Fight> fights;
    std::set<std::string> pairsSeen;
    int pairsMetAtOnce = 0;
    Times times;
};
