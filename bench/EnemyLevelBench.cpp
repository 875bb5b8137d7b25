// One world update (every system but the drawing ones: animation posing and rendering) of a level
// holding the player, 200 knights with their two companions and a health bar each, and 100 props,
// beside the same level with no enemies and no props. "per_enemy" is the difference of the two
// updates divided by the number of knights; the split run times each system on its own and
// reports its cost per knight, and every run reports the heap allocations of one update.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/graphics/UITransform.h"
#include "game/gameplay/Health.h"
#include "game/gameplay/PlayerController.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// Counting replacements of the global allocation functions. Kept out of line, so the compiler
// never pairs an inlined allocation with a release it cannot see.
__attribute__((noinline)) void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* memory) noexcept {
    std::free(memory);
}
__attribute__((noinline)) void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kKnights = 200;
constexpr int kProps = 100;
const char* const kPropArchetypes[] = {"Pillar",        "PillarSmall", "Boulder",     "Crate",
                                       "CrystalViolet", "CrystalTeal", "CrystalEmber"};
const char* const kSystems[] = {
    "BehaviorSystem",      "LayerSystem",    "CollisionSystem", "BehaviorPostCollisionSystem",
    "CollisionResolution", "EnemyCollision", "PlayerCollision", "HealthSystem",
    "CollisionCleanup",    "ParticleSystem"};

// A 120 by 80 level: knights on a grid around the player (some inside their aggro range, most
// outside), props on a grid between them. Run a second of play before measuring, so the knights
// near the player chase and swing.
class EnemyLevel {
public:
    explicit EnemyLevel(bool populated) {
        SetTimeScale(1.0f);
        for (const char* system : kSystems) world.GetSystemManager().AddSystem(system);
        const Entity player = Place("Player", {0.0f, 0.0f});
        world.SetEntityName(player, "Player");
        // The measured frames must not end in the game-over world.
        world.GetComponent<PlayerController>(player)->health = 1 << 30;
        if (populated) Populate();
        world.GetSystemManager().InitAll();
        for (int i = 0; i < 60; ++i) Step();
    }

    void Step() {
        SetFrameTime(kFrame);
        world.Update();
    }

    // One update system by system, as World::Update runs it, adding each system's time.
    void TimedStep(std::map<std::string, double>& seconds) {
        SetFrameTime(kFrame);
        for (const rttr::type& type : world.GetSystemManager().GetSystemTypes()) {
            System* system = world.GetSystem(type);
            const auto start = std::chrono::steady_clock::now();
            system->Update();
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            seconds[type.get_name().to_string()] += spent.count();
        }
        world.GetEntityManager().Update();
        world.GetComponentManager().FlushRemovals();
    }

private:
    Entity Place(const char* archetype, glm::vec2 at) {
        const Entity entity = world.InstantiateArchetype(archetype);
        if (Position* position = world.GetComponent<Position>(entity)) {
            position->value = {at.x, at.y, 0.0f};
        }
        return entity;
    }

    void Populate() {
        for (int i = 0; i < kKnights; ++i) {
            const glm::vec2 at{-60.0f + 6.0f * static_cast<float>(i % 20),
                               -40.0f + 8.0f * static_cast<float>(i / 20) + 4.0f};
            const Entity knight = Place("MeleeEnemy", at);
            const std::string name = "Knight " + std::to_string(i);
            world.SetEntityName(knight, name);
            const Entity bar = world.CreateEntity();
            world.AddComponent<UITransform>(bar)->SetScale({2.0f, 0.2f});
            world.AddComponent<Health>(bar)->target = name;
        }
        for (int i = 0; i < kProps; ++i) {
            const glm::vec2 at{-57.0f + 12.0f * static_cast<float>(i % 10),
                               -38.0f + 8.0f * static_cast<float>(i / 10)};
            Place(kPropArchetypes[i % 7], at);
        }
    }

    World world{"Enemy level"};
};

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_update"] = benchmark::Counter(
        static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}

void Update(benchmark::State& state, bool populated) {
    EnemyLevel level(populated);
    const long long before = allocations;
    for (auto _ : state) level.Step();
    ReportAllocations(state, before);
    if (populated) {
        state.counters["per_enemy"] = benchmark::Counter(
            kKnights, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}

void LevelWith200Knights(benchmark::State& state) {
    Update(state, true);
}
void Baseline_SameLevelWithoutEnemies(benchmark::State& state) {
    Update(state, false);
}

// Each system's share of the populated update, in microseconds per knight.
void SystemSplitPerKnight(benchmark::State& state) {
    EnemyLevel level(true);
    std::map<std::string, double> seconds;
    for (auto _ : state) level.TimedStep(seconds);
    for (const auto& [name, total] : seconds) {
        state.counters[name] = total * 1e6 / static_cast<double>(state.iterations()) / kKnights;
    }
}

}  // namespace

BENCHMARK(LevelWith200Knights)->Unit(benchmark::kMillisecond);
BENCHMARK(Baseline_SameLevelWithoutEnemies)->Unit(benchmark::kMillisecond);
BENCHMARK(SystemSplitPerKnight)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
