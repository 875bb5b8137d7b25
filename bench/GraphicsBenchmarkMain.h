#pragma once

// The main of a benchmark that needs graphics: graphics started with a window of the given size
// (run under Xvfb where there is no display), then the benchmarks the command line selects.

#include <benchmark/benchmark.h>

#include "engine/graphics/Graphics.h"

inline int RunBenchmarksWithGraphics(int argc, char** argv, int width, int height,
                                     const char* title) {
    if (!Graphics::Init(width, height, title)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Graphics::Exit();
    return 0;
}
