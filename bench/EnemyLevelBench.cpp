// One world update of the shared enemy level (tests/support/EnemyLevelScene.h: the player, 200
// knights with their two companions and a health bar each, and 100 props, every system but the
// drawing ones) beside the same level with no enemies and no props. "per_enemy" is the difference
// of the two updates divided by the number of knights; the split run times each system on its own
// and reports its cost per knight, and every run reports the heap allocations of one update.
// The chase beside walls: the same level with 1, 1,000 or 10,000 wall pieces, the nearest right
// below the player so that the knights near it go round walls, beside the same walls with no
// enemies and no props.
// The chase through a maze: the same level made a maze, every knight chasing the player through
// the gaps of the rows of walls between them, beside the same maze with no enemies and no props;
// every populated run also reports how many knights are chasing and how many swinging at its end.
// The player stands still (0) or walks to and fro along its row (1): those beyond the reach of a
// way search must not search again for every step it takes.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "game/gameplay/EnemyBehavior.h"
#include "support/EnemyLevelScene.h"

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
constexpr int kKnights = EnemyLevelScene::kKnights;

// The shared level, populated or not, after a second of play, so the knights near the player chase
// and swing.
class EnemyLevel {
public:
    enum class Walls { Pieces, Maze };

    explicit EnemyLevel(bool populated, int wallPieces = 0, Walls walls = Walls::Pieces,
                        bool walking = false)
        : scene(populated, populated), walking(walking) {
        if (walls == Walls::Maze) {
            scene.MakeMaze();
        } else {
            scene.AddWallPieces(wallPieces);
        }
        for (int i = 0; i < 60; ++i) Step();
    }

    // How many knights are in the state.
    int CountIn(int state) const {
        int count = 0;
        for (Entity knight : scene.knights) {
            const auto* behavior = scene.world.GetComponent<EnemyBehavior>(knight);
            if (behavior != nullptr && behavior->GetState() == state) ++count;
        }
        return count;
    }

    void Step() {
        if (walking) Walk();
        scene.Step(kFrame);
    }

    // One update system by system, as World::Update runs it, adding each system's time.
    void TimedStep(std::map<std::string, double>& seconds) {
        World& world = scene.world;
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
    // At a walk's speed, kWalk units each way along the row, turning at each end.
    void Walk() {
        constexpr float kSpeed = 5.0f;
        constexpr float kWalk = 6.0f;
        glm::vec3& at = scene.world.GetComponent<Position>(scene.player)->value;
        at.x += heading * kSpeed * kFrame;
        if (std::abs(at.x) >= kWalk) heading = at.x > 0.0f ? -1.0f : 1.0f;
    }

    EnemyLevelScene scene;
    bool walking;
    float heading = 1.0f;
};

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_update"] = benchmark::Counter(
        static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}

void Update(benchmark::State& state, bool populated, int wallPieces = 0,
            EnemyLevel::Walls walls = EnemyLevel::Walls::Pieces, bool walking = false) {
    EnemyLevel level(populated, wallPieces, walls, walking);
    const long long before = allocations;
    for (auto _ : state) level.Step();
    ReportAllocations(state, before);
    if (populated) {
        state.counters["per_enemy"] = benchmark::Counter(
            kKnights, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        state.counters["chasing"] = level.CountIn(EnemyBehavior::Chase);
        state.counters["swinging"] = level.CountIn(EnemyBehavior::Attack);
    }
}

void LevelWith200Knights(benchmark::State& state) {
    Update(state, true);
}
void Baseline_SameLevelWithoutEnemies(benchmark::State& state) {
    Update(state, false);
}

void ChaseBesideWalls(benchmark::State& state) {
    Update(state, true, static_cast<int>(state.range(0)));
}
void Baseline_SameWallsWithoutEnemies(benchmark::State& state) {
    Update(state, false, static_cast<int>(state.range(0)));
}

void ChaseThroughMaze(benchmark::State& state) {
    Update(state, true, 0, EnemyLevel::Walls::Maze, state.range(0) != 0);
}
void Baseline_SameMazeWithoutEnemies(benchmark::State& state) {
    Update(state, false, 0, EnemyLevel::Walls::Maze, state.range(0) != 0);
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
BENCHMARK(ChaseBesideWalls)->Arg(1)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Baseline_SameWallsWithoutEnemies)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(ChaseThroughMaze)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Baseline_SameMazeWithoutEnemies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
