#pragma once

// A 120 by 80 level shared by the enemy tests and the enemy benchmark: the player at the origin,
// 200 knights on a grid around it (some inside their aggro range, most outside), each with its two
// companions and a health bar, and 100 props on a grid between them. It runs every system of a
// level but the drawing ones (animation posing and rendering). The knights may be left out, the
// props too, and the player is unkillable: the frames never end in the game-over world. Wall pieces
// may be added: 16 by 1 walls of ten 1.6 by 1 pieces, in rows between the rows of knights with
// gaps between the walls, the nearest to the player first (the first one right below it), and as
// far out past the level as the count takes them. Or the level may be made a maze: rows of wall
// pieces right across it between the rows of knights, each row open in gaps at other places than
// the rows beside it, and every knight set to chase the player from anywhere in the level.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/UITransform.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/Health.h"
#include "game/gameplay/PlayerController.h"

class EnemyLevelScene {
public:
    static constexpr int kKnights = 200;
    static constexpr int kProps = 100;

    EnemyLevelScene(bool withKnights, bool withProps) {
        SetTimeScale(1.0f);
        for (const char* system : kSystems) world.GetSystemManager().AddSystem(system);
        player = Place("Player", {0.0f, 0.0f});
        world.SetEntityName(player, "Player");
        world.GetComponent<PlayerController>(player)->health = 1 << 30;
        if (withKnights) PlaceKnights();
        if (withProps) PlaceProps();
        world.GetSystemManager().InitAll();
    }
    // Closed as a level is when it unloads: the systems' process-wide records (the layer bounds
    // that sort by depth) go back for the next world.
    ~EnemyLevelScene() { world.GetSystemManager().ExitAll(); }
    EnemyLevelScene(const EnemyLevelScene&) = delete;
    EnemyLevelScene& operator=(const EnemyLevelScene&) = delete;

    void AddWallPieces(int count) {
        std::vector<glm::vec2> walls;
        constexpr int kColumns = 20, kRows = 50;
        for (int column = -kColumns; column <= kColumns; ++column) {
            for (int row = -kRows; row <= kRows; ++row) {
                walls.push_back({kWallSpacingX * static_cast<float>(column),
                                 kWallRowY + kWallSpacingY * static_cast<float>(row)});
            }
        }
        std::stable_sort(walls.begin(), walls.end(), [](glm::vec2 a, glm::vec2 b) {
            return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y;
        });
        for (int piece = 0; piece < count; ++piece) {
            const glm::vec2 wall = walls[static_cast<std::size_t>(piece / kPiecesPerWall)];
            const float x = wall.x + kPieceLength * (static_cast<float>(piece % kPiecesPerWall) -
                                                     0.5f * (kPiecesPerWall - 1));
            const Entity entity = world.CreateEntity();
            world.AddComponent<Position>(entity)->value = {x, wall.y, 0.0f};
            world.AddComponent<Collider>(entity)->size = {kPieceLength, 1.0f};
        }
    }

    void MakeMaze() {
        for (int row = 0; row < kMazeRows; ++row) {
            const float y = kWallRowY + kWallSpacingY * static_cast<float>(row - kMazeRows / 2);
            // Gaps kMazeGap wide every kMazeGapSpacing, shifted by half that in every other row.
            const float shift = row % 2 == 0 ? 0.0f : 0.5f * kMazeGapSpacing;
            for (float x = -kMazeHalfWidth; x < kMazeHalfWidth; x += kPieceLength) {
                const float middle = x + 0.5f * kPieceLength;
                const float intoGap = std::fmod(middle + kMazeHalfWidth + shift, kMazeGapSpacing);
                if (intoGap < kMazeGap) continue;
                const Entity entity = world.CreateEntity();
                world.AddComponent<Position>(entity)->value = {middle, y, 0.0f};
                world.AddComponent<Collider>(entity)->size = {kPieceLength, 1.0f};
            }
        }
        for (Entity knight : knights)
            world.GetComponent<EnemyBehavior>(knight)->aggroRange = 200.0f;
    }

    void Step(float seconds) {
        SetFrameTime(seconds);
        world.Update();
    }

    World world{"Enemy level"};
    Entity player;
    std::vector<Entity> knights;

private:
    static constexpr int kPiecesPerWall = 10;
    static constexpr float kPieceLength = 1.6f;
    // Walls 16 long with gaps of 4, in rows midway between the knights' rows (their boxes and the
    // props' lie 4 units below the rows of walls).
    static constexpr float kWallSpacingX = 20.0f;
    static constexpr float kWallSpacingY = 8.0f;
    static constexpr float kWallRowY = -2.0f;
    static constexpr int kMazeRows = 11;
    static constexpr float kMazeHalfWidth = 64.0f;
    static constexpr float kMazeGap = 4.0f;
    static constexpr float kMazeGapSpacing = 40.0f;
    static constexpr const char* kPropArchetypes[] = {"Pillar",      "PillarSmall",   "Boulder",
                                                      "Crate",       "CrystalViolet", "CrystalTeal",
                                                      "CrystalEmber"};
    static constexpr const char* kSystems[] = {
        "BehaviorSystem",      "LayerSystem",    "CollisionSystem", "BehaviorPostCollisionSystem",
        "CollisionResolution", "EnemyCollision", "PlayerCollision", "HealthSystem",
        "CollisionCleanup",    "ParticleSystem"};

    Entity Place(const char* archetype, glm::vec2 at) {
        const Entity entity = world.InstantiateArchetype(archetype);
        if (Position* position = world.GetComponent<Position>(entity)) {
            position->value = {at.x, at.y, 0.0f};
        }
        return entity;
    }

    void PlaceKnights() {
        for (int i = 0; i < kKnights; ++i) {
            const glm::vec2 at{-60.0f + 6.0f * static_cast<float>(i % 20),
                               -40.0f + 8.0f * static_cast<float>(i / 20) + 4.0f};
            knights.push_back(Place("MeleeEnemy", at));
            const std::string name = "Knight " + std::to_string(i);
            world.SetEntityName(knights.back(), name);
            const Entity bar = world.CreateEntity();
            world.AddComponent<UITransform>(bar)->SetScale({2.0f, 0.2f});
            world.AddComponent<Health>(bar)->target = name;
        }
    }

    void PlaceProps() {
        for (int i = 0; i < kProps; ++i) {
            const glm::vec2 at{-57.0f + 12.0f * static_cast<float>(i % 10),
                               -38.0f + 8.0f * static_cast<float>(i / 10)};
            Place(kPropArchetypes[i % 7], at);
        }
    }
};
