// The collision step (CollisionSystem, then PlayerCollision) on a level of solid movers, walls,
// blocks and triggers, beside the plain pair loop doing the same box tests on the same scene.
// "per_collider" is the time of one step divided by the number of colliders.

#include <benchmark/benchmark.h>

#include "support/CollisionScene.h"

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

}  // namespace

BENCHMARK(CollisionStep)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainPairLoop)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
