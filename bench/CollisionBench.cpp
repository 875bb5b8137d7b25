// The collision step (CollisionSystem, then PlayerCollision) on a level of solid movers, walls,
// blocks and triggers, beside the plain pair loop doing the same box tests on the same scene.
// "per_collider" is the time of one step divided by the number of colliders.
//
// The collision frame (CollisionSystem, BehaviorPostCollisionSystem, CollisionCleanup) on crates
// that each carry a behaviour and a (still) velocity, so that they meet each other, piled on one
// spot (every crate touches every other) or scattered apart, beside the plain pair loop over the
// same crates: a pile cannot cost less than its contacts, and its frame should stay within a small
// factor of that loop.
//
// StandingWalls: the same collision frame (with PlayerCollision) on a level's standing pieces -
// 1 by 1 tiles three units apart, or "stacked" all at one spot - and the same sixteen bodies
// walking among the first of them. The pieces never move: beyond the bodies and what stands near
// them, a frame costs one look at each piece (has it moved?) and no pair of pieces. The one-piece
// frame is the baseline.
//
// WallsInSight: the question a chasing body asks of the walls between it and the player
// (Walls::ObstaclesNear over the box from the body to the player) from sixteen spots of a maze of
// 16 by 1 walls, among a crowd of chasing bodies standing in its rows. The walls are what is asked
// for; the crowd ought to cost nothing. The maze without a crowd is the baseline.

#include <benchmark/benchmark.h>

#include <glm/common.hpp>

#include "engine/core/BehaviorPostCollisionSystem.h"
#include "game/gameplay/CollisionCleanup.h"
#include "game/gameplay/PlayerCollision.h"
#include "game/gameplay/Walls.h"
#include "support/CollisionScene.h"
#include "support/TestComponents.h"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

template <void (CollisionScene::*Step)()>
void RunSteps(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    CollisionScene scene(colliders, 7u, FrameTime);
    for (auto _ : state) {
        // Every step starts from the same scene: blocked velocities would otherwise stay zero.
        scene.Restore();
        (scene.*Step)();
        benchmark::ClobberMemory();
    }
    state.counters["per_collider"] = benchmark::Counter(
        colliders, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["contacts"] = static_cast<double>(scene.ContactCount());
}

void CollisionStep(benchmark::State& state) {
    RunSteps<&CollisionScene::Step>(state);
}
void PlainPairLoop(benchmark::State& state) {
    RunSteps<&CollisionScene::PlainStep>(state);
}

// Crates of one unit, each with a behaviour, either on one spot or three units apart.
class CrateScene {
public:
    CrateScene(int crates, bool piled) {
        for (int index = 0; index < crates; ++index) {
            const Entity entity = world.CreateEntity();
            world.AddComponent<Collider>(entity)->size = {1.0f, 1.0f};
            const float x = piled ? 0.0f : 3.0f * static_cast<float>(index % 64);
            const float y = piled ? 0.0f : 3.0f * static_cast<float>(index / 64);
            world.AddComponent<Position>(entity)->value = {x, y, 0.0f};
            world.AddComponent<TestBehavior>(entity);
            world.AddComponent<Velocity>(entity);
        }
        SetFrameTime(FrameTime);
    }

    void Frame() {
        collision.Update();
        dispatch.Update();
        cleanup.Update();
    }

    void PlainPairs() {
        const EntityList holders = world.GetEntityManager().GetEntityList().Filter<Collider>();
        collision.GatherEntries(holders.GetEntities());
        std::vector<CollisionEntry> entries = collision.GetEntries();
        RunPlainPairLoop(entries, FrameTime);
        for (CollisionEntry& entry : entries) entry.collider->contacts.clear();
    }

    World world{"Crates"};

private:
    CollisionSystem collision{world.GetEntityManager().GetEntityList(), world};
    BehaviorPostCollisionSystem dispatch{world.GetEntityManager().GetEntityList(), world};
    CollisionCleanup cleanup{world.GetEntityManager().GetEntityList(), world};
};

template <bool Piled, void (CrateScene::*Step)()>
void RunCrates(benchmark::State& state) {
    CrateScene scene(static_cast<int>(state.range(0)), Piled);
    for (auto _ : state) {
        (scene.*Step)();
        benchmark::ClobberMemory();
    }
}

void PileFrame(benchmark::State& state) {
    RunCrates<true, &CrateScene::Frame>(state);
}
void ScatteredFrame(benchmark::State& state) {
    RunCrates<false, &CrateScene::Frame>(state);
}
void PilePlainPairLoop(benchmark::State& state) {
    RunCrates<true, &CrateScene::PlainPairs>(state);
}

// Standing pieces and sixteen walking bodies among the first ones, the bodies put back before
// every frame so that each frame walks them the same way.
class StandingWallsScene {
public:
    static constexpr int kBodies = 16;

    StandingWallsScene(int pieces, bool stacked) {
        for (int index = 0; index < pieces; ++index) {
            const Entity piece = world.CreateEntity();
            const float x = stacked ? 0.0f : 3.0f * static_cast<float>(index % 100);
            const float y = stacked ? 0.0f : 3.0f * static_cast<float>(index / 100);
            world.AddComponent<Position>(piece)->value = {x, y, 0.0f};
            world.AddComponent<Collider>(piece)->size = {1.0f, 1.0f};
        }
        for (int index = 0; index < kBodies; ++index) {
            const Entity body = world.CreateEntity();
            const glm::vec3 at{1.5f * static_cast<float>(index % 4) - 1.0f,
                               1.5f * static_cast<float>(index / 4) - 1.0f, 0.0f};
            world.AddComponent<Position>(body)->value = at;
            world.AddComponent<Collider>(body)->size = {0.8f, 0.6f};
            const glm::vec3 velocity{index % 2 == 0 ? 4.0f : -4.0f, index % 3 == 0 ? 3.0f : -2.0f,
                                     0.0f};
            world.AddComponent<Velocity>(body)->value = velocity;
            bodies.push_back({body, at, velocity});
        }
        SetFrameTime(FrameTime);
    }

    void Frame() {
        for (const Body& body : bodies) {
            world.GetComponent<Position>(body.entity)->value = body.start;
            world.GetComponent<Velocity>(body.entity)->value = body.velocity;
        }
        collision.Update();
        dispatch.Update();
        movement.Update();
        cleanup.Update();
    }

private:
    struct Body {
        Entity entity;
        glm::vec3 start;
        glm::vec3 velocity;
    };

    World world{"StandingWalls"};
    std::vector<Body> bodies;
    CollisionSystem collision{world.GetEntityManager().GetEntityList(), world};
    BehaviorPostCollisionSystem dispatch{world.GetEntityManager().GetEntityList(), world};
    PlayerCollision movement{world.GetEntityManager().GetEntityList(), world};
    CollisionCleanup cleanup{world.GetEntityManager().GetEntityList(), world};
};

template <bool Stacked>
void RunStandingWalls(benchmark::State& state) {
    StandingWallsScene scene(static_cast<int>(state.range(0)), Stacked);
    scene.Frame();  // the storage a frame keeps is made
    for (auto _ : state) {
        scene.Frame();
        benchmark::ClobberMemory();
    }
}

void StandingWalls(benchmark::State& state) {
    RunStandingWalls<false>(state);
}
void StandingWallsStacked(benchmark::State& state) {
    RunStandingWalls<true>(state);
}

// Rows of 16 by 1 walls with gaps of 4, 8 units apart, over 180 by 160 units round the origin,
// and the crowd: bodies 6 units apart in the rows between the walls, each with a velocity, as
// chasing knights have.
class WallsInSightScene {
public:
    explicit WallsInSightScene(int crowd) {
        for (float y = -76.0f; y <= 76.0f; y += 8.0f) {
            for (float x = -90.0f; x < 90.0f; x += 20.0f) {
                Place({x + 8.0f, y}, {16.0f, 1.0f});
            }
        }
        for (int index = 0; index < crowd; ++index) {
            const Entity body = Place({-87.0f + 6.0f * static_cast<float>(index % 30),
                                       -72.0f + 8.0f * static_cast<float>(index / 30 % 20)},
                                      {1.8f, 0.8f});
            world.AddComponent<Velocity>(body)->value = {2.0f, 0.0f, 0.0f};
        }
        // The broad phase the questions are answered from, as a frame of the world leaves it.
        for (const char* system : {"CollisionSystem", "CollisionCleanup"}) {
            world.GetSystemManager().AddSystem(system);
        }
        SetFrameTime(FrameTime);
        world.Update();
    }

    std::size_t Ask() {
        std::size_t found = 0;
        for (int spot = 0; spot < 16; ++spot) {
            const glm::vec2 from{-80.0f + 10.0f * static_cast<float>(spot),
                                 spot % 2 == 0 ? 60.0f : -60.0f};
            const CollisionBox between{glm::min(from, glm::vec2(0.0f)),
                                       glm::max(from, glm::vec2(0.0f))};
            Walls::ObstaclesNear(world, Entity(), between, obstacles);
            found += obstacles.size();
        }
        return found;
    }

private:
    Entity Place(glm::vec2 at, glm::vec2 size) {
        const Entity entity = world.CreateEntity();
        world.AddComponent<Position>(entity)->value = {at, 0.0f};
        world.AddComponent<Collider>(entity)->size = size;
        return entity;
    }

    World world{"WallsInSight"};
    std::vector<CollisionBox> obstacles;
};

void WallsInSight(benchmark::State& state) {
    WallsInSightScene scene(static_cast<int>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        found = scene.Ask();
        benchmark::DoNotOptimize(found);
    }
    state.counters["walls_found"] = static_cast<double>(found);
}

}  // namespace

BENCHMARK(WallsInSight)->Arg(0)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(StandingWalls)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(StandingWallsStacked)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PileFrame)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(PilePlainPairLoop)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScatteredFrame)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(CollisionStep)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainPairLoop)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
