#pragma once

// A small player for the shipped levels. It sees what a player sees on the screen - where the
// player, the doors, the enemies, the shots and the walls are - and answers with the keys of the
// shipped key layout for the coming frame; it never changes the world itself. Each frame, in this
// order: step out of the path of a shot; step or dash out of the swing of an enemy within its
// reach; fight the nearest enemy it can walk to (stand at the far end of the slam's reach, with no
// wall between, clear of the others, face it, slam); walk to the next open door (the other doors
// first, the level-change door last). A diagonal step that a corner stops is tried along one axis
// at a time, and a way out of a swing that does not move the player is given up for another. A
// misjudging person aims its blows at every enemy as if it stood a little off its place.
// Progress, for a watcher that wants to know the player is not stuck, is a goal come nearer than
// ever before or health taken from an enemy. An enemy outside the camera's view is not seen.

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "WalkGrid.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/ViewMath.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/DoorBehavior.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/EnemyCollision.h"
#include "game/gameplay/ObeliskBullet.h"
#include "game/gameplay/PlayerAttack.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Walls.h"

class PlayerBot {
public:
    // The shipped key layout, as the controls page shows it.
    static constexpr int Left = GLFW_KEY_A;
    static constexpr int Right = GLFW_KEY_D;
    static constexpr int Up = GLFW_KEY_W;
    static constexpr int Down = GLFW_KEY_S;
    static constexpr int Slam = GLFW_KEY_P;
    static constexpr int DashKey = GLFW_KEY_LEFT_SHIFT;

    // Held keys stay down while they are named; tapped keys go down for one frame.
    struct Keys {
        std::set<int> held;
        std::set<int> tapped;
    };

    explicit PlayerBot(World& world) : world(world) {}

    // held: the keys down while the frame just ended ran, which the player's movement answered.
    Keys Decide(const std::set<int>& held) {
        progressed = false;
        const Entity player = world.GetEntityByName("Player");
        const auto* controller = world.GetComponent<PlayerController>(player);
        if (controller == nullptr) return {};
        const PlayerState state = controller->GetState();
        if (state != PlayerState::Idle && state != PlayerState::Run) return {};
        const glm::vec2 at(world.GetComponent<Position>(player)->value);
        NoteHitWhileEscaping(controller->health);
        NoteRefusedWay(at, held);
        Keys keys = Choose(player, *controller, at);
        if (IsStalled(at, held)) KeepOneAxis(keys.held);
        lastAt = at;
        return keys;
    }

    // Whether the last decision came nearer its goal than ever before, or an enemy lost health.
    bool Progressed() const { return progressed; }
    const std::string& Goal() const { return goal; }
    // A person's misjudgement of where the enemies stand when it aims: each is struck at as if it
    // stood this far off its place, until another is set.
    void MisjudgeBy(glm::vec2 error) { misjudgement = error; }

private:
    Keys Choose(Entity player, const PlayerController& controller, glm::vec2 at) {
        const WalkGrid grid(world, player, Margin);
        std::vector<Foe> foes = Foes();
        NoteDamageDealt(foes);
        if (auto dodge = Dodge(grid, player)) return *dodge;
        if (auto escape = Escape(grid, foes, at)) return *escape;
        if (auto fight = Fight(grid, player, controller, foes)) return *fight;
        if (auto walk = WalkToDoor(grid, at)) return *walk;
        std::string waiting = "nothing reachable with " +
                              std::to_string(EnemyCollision::GetKillCount(world)) + " kills";
        for (const Foe& foe : foes) waiting += "; " + Describe(foe);
        goal = waiting;
        return {};
    }

    // The movement keys held last frame did not move the player: a step on both axes is stopped
    // whole when a corner blocks one of them.
    bool IsStalled(glm::vec2 at, const std::set<int>& held) const {
        const bool walking =
            held.count(Left) || held.count(Right) || held.count(Up) || held.count(Down);
        return walking && glm::length(at - lastAt) < 1e-4f;
    }

    // A way out that did not move the player is not taken again until the player has moved: the
    // game stops a player whose whole step would run into a wall, and in a slow frame a step is
    // longer than the room the grid sees between the player and the wall.
    void NoteRefusedWay(glm::vec2 at, const std::set<int>& held) {
        if (glm::length(at - lastAt) >= 1e-4f) refusedWay.clear();
        if (IsStalled(at, held) && glm::length(lastAway) > 0.0f) refusedWay = held;
    }

    // A person hit again and again while running from an enemy that stays in reach stops running
    // and strikes back: a second hit taken while escaping the same enemy makes the player stand
    // its ground against it for the rest of that level.
    void NoteHitWhileEscaping(int health) {
        if (health < lastHealth && !escapingFrom.empty() &&
            ++hitsWhileEscaping[escapingFrom] >= 2) {
            standingGround.insert(escapingFrom);
        }
        lastHealth = health;
    }

    // A person who keeps backing off an enemy that swings at it again and again as it comes back,
    // and never lands a blow, stops running and strikes back: the third retreat from the same
    // enemy makes the player stand its ground against it for the rest of that level.
    void NoteRetreat(const std::string& from) {
        if (from != escapingFrom && ++retreatsFrom[from] >= 3) standingGround.insert(from);
    }

    bool IsRefused(glm::vec2 way) const {
        return !refusedWay.empty() && KeysToward(way) == refusedWay;
    }

    // A diagonal step becomes a straight one, along each axis in turn until one of them moves
    // the player.
    void KeepOneAxis(std::set<int>& held) {
        const bool horizontal = held.count(Left) || held.count(Right);
        const bool vertical = held.count(Up) || held.count(Down);
        if (!horizontal || !vertical) return;
        alongX = !alongX;
        for (const int key : alongX ? std::set<int>{Up, Down} : std::set<int>{Left, Right}) {
            held.erase(key);
        }
    }

    static constexpr float Margin = 0.15f;
    static constexpr int Lookahead = 3;
    static constexpr float DeadZone = 0.12f;
    static constexpr float DoorReach = 0.3f;
    // How far beyond an enemy's reach the player dashes away; a slam starts from no nearer.
    static constexpr float EscapeSlack = 0.3f;
    // How far beyond its reach another enemy must stand for a slam to start.
    static constexpr float SlamGuard = 2.0f;
    // A way out must take the player this much further from the enemy; the way taken last is
    // favoured by the second figure.
    static constexpr float MinimumGain = 0.2f;
    static constexpr float WayKeeping = 0.3f;
    static constexpr float SwingWeight = 10.0f;
    // How much nearer than its slam spot a player turning to face its enemy may come.
    static constexpr float TurnSlack = 0.4f;

    // An enemy's swing, as EnemyBody places it: a box about the enemy's feet box, in front of it.
    struct Swing {
        glm::vec2 half{0.0f};
        float reach = 0.0f;
    };
    static constexpr Swing KnightSwing{{1.8f, 1.5f}, 1.5f};
    static constexpr Swing CaptainSwing{{2.4f, 1.5f}, 1.8f};

    struct Foe {
        Entity entity;
        Swing swing;
        WalkGrid::Box body;
        glm::vec3 position{0.0f};
        float attackRange = 0.0f;
        int health = 0;
        // Stunned, knocked back or just hit, or the player is cornered: struck from close by.
        bool closeIn = false;
    };

    // Every living knight and captain in view.
    std::vector<Foe> Foes() const {
        std::vector<Foe> foes;
        AddFoes<EnemyBehavior>(foes, KnightSwing);
        AddFoes<CaptainBehavior>(foes, CaptainSwing);
        return foes;
    }

    // The knight and the captain share their state names and reach; a waiting, stunned, knocked
    // back or just hit one does not swing.
    template <class Enemy>
    void AddFoes(std::vector<Foe>& foes, Swing swing) const {
        world.GetEntityManager().GetEntityList().ForEach<Enemy>([&](Entity entity, Enemy* enemy) {
            const int state = enemy->GetState();
            if (state == Enemy::Death || !InView(Where(entity))) return;
            const bool reeling = state == Enemy::Idle || state == Enemy::Hurt ||
                                 state == Enemy::Stun || state == Enemy::Knockback;
            foes.push_back({entity, swing, WalkGrid::BoxOf(world, entity), Where(entity),
                            static_cast<float>(enemy->attackRange), enemy->health, reeling});
        });
    }

    std::string Describe(const Foe& foe) const {
        std::ostringstream text;
        text << world.GetEntityName(foe.entity) << " at " << foe.body.centre.x << ", "
             << foe.body.centre.y;
        return text.str();
    }

    glm::vec3 Where(Entity entity) const { return world.GetComponent<Position>(entity)->value; }

    // Inside the rectangle the main camera shows on the screen.
    static bool InView(glm::vec3 point) {
        MainCameraRecord& record = GetMainCamera();
        const Camera* camera = record.GetCamera();
        const Position* centre = record.GetPosition();
        if (camera == nullptr || centre == nullptr) return false;
        const float halfHeight = 0.5f * camera->orthographicSize;
        const glm::vec2 half(halfHeight * ViewMath::AspectRatio(Graphics::GetViewportSize()),
                             halfHeight);
        const glm::vec2 offset = glm::abs(glm::vec2(point) - glm::vec2(centre->value));
        return offset.x <= half.x && offset.y <= half.y;
    }

    // A shot (an obelisk's bullet or the captain's projectile) that will pass through the player
    // within a second: step across its line, to the side it is already leaning to.
    std::optional<Keys> Dodge(const WalkGrid& grid, Entity player) {
        const WalkGrid::Box body = WalkGrid::BoxOf(world, player);
        std::optional<Keys> keys;
        world.GetEntityManager().GetEntityList().ForEach<Velocity, Collider, Position>(
            [&](Entity entity, Velocity* velocity, Collider*, Position*) {
                if (keys || !IsShot(entity)) return;
                const glm::vec2 v(velocity->value);
                if (glm::dot(v, v) < 1e-4f) return;
                const WalkGrid::Box shot = WalkGrid::BoxOf(world, entity);
                const glm::vec2 towards = body.centre - shot.centre;
                const float time = glm::dot(towards, v) / glm::dot(v, v);
                if (time < 0.0f || time > 1.0f) return;
                const glm::vec2 miss = towards - time * v;
                const glm::vec2 reach = body.half + shot.half + glm::vec2(0.5f);
                if (std::abs(miss.x) > reach.x || std::abs(miss.y) > reach.y) return;
                glm::vec2 across = glm::normalize(glm::vec2(-v.y, v.x));
                if (glm::dot(across, miss) < 0.0f) across = -across;
                const glm::vec2 at(world.GetComponent<Position>(player)->value);
                if (!grid.IsFree(at + across)) across = -across;
                goal = "dodging a shot";
                keys = Keys{KeysToward(across), {}};
            });
        return keys;
    }

    bool IsShot(Entity entity) const {
        if (world.GetComponent<ObeliskBullet>(entity) != nullptr) return true;
        return world.GetEntityName(entity).rfind("EnemyAttack", 0) == 0;
    }

    // An enemy able to swing that stands within its reach: get away from it; a cornered player
    // strikes from where it stands.
    std::optional<Keys> Escape(const WalkGrid& grid, std::vector<Foe>& foes, glm::vec2 at) {
        for (Foe& foe : foes) {
            if (standingGround.count(Key(foe.entity))) foe.closeIn = true;
            if (foe.closeIn || Apart(foe, at) > foe.attackRange + EscapeSlack) continue;
            goal = "escaping from " + Describe(foe);
            NoteRetreat(Key(foe.entity));
            escapingFrom = Key(foe.entity);
            if (auto keys = StepAway(grid, foes, at, foe)) return keys;
            foe.closeIn = true;
        }
        escapingFrom.clear();
        lastAway = glm::vec2(0.0f);
        return std::nullopt;
    }

    static float Apart(const Foe& foe, glm::vec2 at) {
        return glm::length(at - glm::vec2(foe.position));
    }

    // The way out of the enemy's swing - or, as much, further from the enemy as it measures it -
    // among the eight directions whose next unit is clear of walls and enemies; the way taken last
    // frame wins while it still gains, so the player does not waver between two equal ways. A way
    // straight along x with two clear units is dashed. Nothing when no way gains: the player is
    // cornered.
    std::optional<Keys> StepAway(const WalkGrid& grid, const std::vector<Foe>& foes, glm::vec2 at,
                                 const Foe& from) {
        const float now = Threat(grid, from, at);
        const auto gain = [&](glm::vec2 way) {
            const bool clear =
                IsClear(grid, foes, at + 0.5f * way) && IsClear(grid, foes, at + way);
            return clear ? now - Threat(grid, from, at + way) : 0.0f;
        };
        if (IsRefused(lastAway)) lastAway = glm::vec2(0.0f);
        glm::vec2 best = lastAway;
        const float lastGain = glm::length(lastAway) > 0.0f ? gain(lastAway) : 0.0f;
        float bestGain = lastGain > MinimumGain ? lastGain + WayKeeping : 0.0f;
        for (const glm::vec2 way : Ways()) {
            if (IsRefused(way)) continue;
            const float wayGain = gain(way);
            if (wayGain > bestGain) {
                best = way;
                bestGain = wayGain;
            }
        }
        if (bestGain <= MinimumGain) {
            lastAway = glm::vec2(0.0f);
            return std::nullopt;
        }
        lastAway = best;
        const bool dash = best.y == 0.0f && IsClear(grid, foes, at + 2.0f * best);
        return Keys{KeysToward(best), dash ? std::set<int>{DashKey} : std::set<int>{}};
    }

    // How much the enemy threatens a player standing at the point: how deep the player's box lies
    // in the enemy's swing (either way it faces) while within its reach, weighted well above the
    // nearness to the enemy's position, from which it measures its reach.
    static float Threat(const WalkGrid& grid, const Foe& foe, glm::vec2 point) {
        const glm::vec2 enemy(foe.position);
        const float apart = glm::length(point - enemy);
        const WalkGrid::Box body = grid.BodyAt(point, Margin);
        const WalkGrid::Box swing{{enemy.x, foe.body.centre.y},
                                  {foe.swing.reach + foe.swing.half.x, foe.swing.half.y}};
        const glm::vec2 depth = body.half + swing.half - glm::abs(body.centre - swing.centre);
        float inSwing = std::min({depth.x, depth.y, foe.attackRange - apart});
        if (inSwing < 0.0f) inSwing = 0.0f;
        return SwingWeight * inSwing - apart;
    }

    static const std::vector<glm::vec2>& Ways() {
        static const float d = std::sqrt(0.5f);
        static const std::vector<glm::vec2> ways{{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                                 {d, d}, {d, -d}, {-d, d}, {-d, -d}};
        return ways;
    }

    // Whether the player could stand at the point: no wall and no enemy in the way.
    static bool IsClear(const WalkGrid& grid, const std::vector<Foe>& foes, glm::vec2 point) {
        if (!grid.IsFree(point)) return false;
        const WalkGrid::Box body = grid.BodyAt(point, 0.0f);
        return std::none_of(foes.begin(), foes.end(),
                            [&](const Foe& foe) { return body.Overlaps(foe.body); });
    }

    // Where the slam strikes from: far enough that the enemy does not swing first, near enough
    // that the slam's box, placed in front of the player, holds the enemy's box.
    std::optional<Keys> Fight(const WalkGrid& grid, Entity player,
                              const PlayerController& controller, const std::vector<Foe>& foes) {
        const auto* attack = world.GetComponent<PlayerAttack>(player);
        if (attack == nullptr || foes.empty()) return std::nullopt;
        const glm::vec2 slam = attack->slamAttackData.attackSize;
        const glm::vec2 at(world.GetComponent<Position>(player)->value);
        std::vector<glm::vec2> best;
        const Foe* target = nullptr;
        const std::string turnedTo = turningTo;
        turningTo.clear();
        // Each enemy where the player takes it to stand.
        std::vector<Foe> aimedAt = foes;
        for (Foe& foe : aimedAt) {
            foe.body.centre += misjudgement;
            foe.position += glm::vec3(misjudgement, 0.0f);
        }
        for (const Foe& foe : aimedAt) {
            const auto strikes = [&](glm::vec2 point) {
                return InSlamReach(point, foe, slam, 0.0f) && Unwalled(grid, point, foe);
            };
            // Where the player really stands counts before its cell's centre: a player in reach
            // a little off that centre would otherwise step to and fro around it. Turning to
            // face an enemy takes a step toward it, which must not put it out of reach.
            const float slack = Key(foe.entity) == turnedTo ? TurnSlack : 0.0f;
            std::vector<glm::vec2> path =
                InSlamReach(at, foe, slam, slack) && Unwalled(grid, at, foe)
                    ? std::vector<glm::vec2>{at}
                    : grid.PathTo(at, strikes);
            if (path.empty()) continue;
            if (target == nullptr || path.size() < best.size()) {
                best = std::move(path);
                target = &foe;
            }
        }
        if (target == nullptr) return std::nullopt;
        goal = "fighting " + Describe(*target) + ", " + std::to_string(best.size() - 1) +
               " cells away";
        NoteDistance(target->entity, best.size());
        if (best.size() > 1) return Keys{Steer(best, at), {}};
        // The player stands still through a slam: another enemy that could come within its reach
        // meanwhile is left behind first.
        for (const Foe& other : foes) {
            if (other.entity == target->entity || other.closeIn) continue;
            if (Apart(other, at) > other.attackRange + SlamGuard) continue;
            if (auto keys = StepAway(grid, foes, at, other)) {
                goal = "keeping clear of " + Describe(other);
                return keys;
            }
        }
        const float side = target->body.centre.x > at.x ? 1.0f : -1.0f;
        if (controller.GetFacing() != side) {
            turningTo = Key(target->entity);
            return Keys{{side > 0.0f ? Right : Left}, {}};
        }
        return Keys{{}, {Slam}};
    }

    // The slam's box lies in front of the player, as wide as the slam and centred at its height;
    // 0.6 units are kept in hand for the enemy's own steps during the slam's delay.
    static bool InSlamReach(glm::vec2 point, const Foe& foe, glm::vec2 slam, float slack) {
        const float reach = slam.x + foe.body.half.x - 0.6f;
        const float apart = std::abs(foe.body.centre.x - point.x);
        const float nearest =
            foe.closeIn ? 0.0f : std::min(foe.attackRange + EscapeSlack, reach - 0.5f) - slack;
        return apart >= nearest && apart <= reach &&
               std::abs(foe.body.centre.y - point.y) <= 0.5f * slam.y + foe.body.half.y - 0.6f;
    }

    // A blow does not pass a wall (it strikes from the middle of the player's box): an enemy
    // behind one, in the next room, is out of reach however near.
    bool Unwalled(const WalkGrid& grid, glm::vec2 point, const Foe& foe) const {
        const CollisionBox box{foe.body.centre - foe.body.half, foe.body.centre + foe.body.half};
        return !Walls::Between(world, grid.BodyAt(point, 0.0f).centre, box);
    }

    // The doors the kills have opened: one being passed first, then those not yet passed, the
    // level-change door last. A door passed leads on into the next area, so it is not walked
    // through again.
    std::optional<Keys> WalkToDoor(const WalkGrid& grid, glm::vec2 at) {
        const int kills = EnemyCollision::GetKillCount(world);
        std::vector<std::pair<int, Entity>> doors;
        world.GetEntityManager().GetEntityList().ForEach<DoorBehavior>(
            [&](Entity entity, DoorBehavior* door) {
                // A person going through a door walks on into it until it has been carried
                // through: the door moves the player from wherever it stands as the screen has
                // darkened, and one that stepped back would be set down in the wall.
                if (door->IsPassing()) {
                    passed.insert(Key(entity));
                    doors.push_back({-1, entity});
                    return;
                }
                if (kills < door->enemyKillRequirement) return;
                if (door->levelChange) {
                    doors.push_back({1, entity});
                } else if (!passed.count(Key(entity))) {
                    doors.push_back({0, entity});
                }
            });
        std::sort(doors.begin(), doors.end());
        for (const auto& [rank, door] : doors) {
            const WalkGrid::Box frame = WalkGrid::BoxOf(world, door);
            // A door set in a wall is touched by leaning on the wall: near is near enough to go
            // on pressing toward the door's middle.
            const auto near = [&](glm::vec2 point) {
                return grid.BodyAt(point, -DoorReach).Overlaps(frame);
            };
            const std::vector<glm::vec2> path = grid.PathTo(at, near);
            if (path.empty()) continue;
            std::ostringstream text;
            text << "walking to the door at " << frame.centre.x << ", " << frame.centre.y;
            goal = text.str();
            NoteDistance(door, path.size());
            if (path.size() == 1) {
                return Keys{KeysToward(frame.centre - grid.BodyAt(at, 0.0f).centre), {}};
            }
            return Keys{Steer(path, at), {}};
        }
        return std::nullopt;
    }

    // The movement keys toward a cell a little way along the path.
    static std::set<int> Steer(const std::vector<glm::vec2>& path, glm::vec2 at) {
        const std::size_t ahead = std::min<std::size_t>(Lookahead, path.size() - 1);
        return KeysToward(path[ahead] - at);
    }

    static std::set<int> KeysToward(glm::vec2 offset) {
        std::set<int> keys;
        if (offset.x > DeadZone) keys.insert(Right);
        if (offset.x < -DeadZone) keys.insert(Left);
        if (offset.y > DeadZone) keys.insert(Up);
        if (offset.y < -DeadZone) keys.insert(Down);
        return keys;
    }

    std::string Key(Entity entity) const {
        return world.GetName() + "#" + std::to_string(entity.GetID());
    }

    void NoteDistance(Entity target, std::size_t steps) {
        auto [where, fresh] = nearest.emplace(Key(target), steps);
        if (!fresh && steps >= where->second) return;
        where->second = steps;
        progressed = progressed || !fresh;
    }

    // Health lost by the enemies of the level, a death included.
    void NoteDamageDealt(const std::vector<Foe>& foes) {
        long health = 0;
        for (const Foe& foe : foes) health += std::max(0, foe.health);
        const std::string level = world.GetName();
        if (level == lastLevel && health < enemyHealth) progressed = true;
        lastLevel = level;
        enemyHealth = health;
    }

    World& world;
    std::map<std::string, std::size_t> nearest;
    std::set<std::string> passed;
    std::string goal;
    std::string lastLevel;
    long enemyHealth = 0;
    glm::vec2 lastAway{0.0f};
    glm::vec2 lastAt{0.0f};
    glm::vec2 misjudgement{0.0f};
    // The movement keys of a way out held while the player stood still.
    std::set<int> refusedWay;
    bool alongX = false;
    // The enemy the player turned to face last frame.
    std::string turningTo;
    bool progressed = false;
    int lastHealth = 0;
    // The enemy the player ran from last frame, the hits taken while running from each, and the
    // enemies it no longer runs from.
    std::string escapingFrom;
    std::map<std::string, int> hitsWhileEscaping;
    std::map<std::string, int> retreatsFrom;
    std::set<std::string> standingGround;
};
