#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Tests labelled "gl" need a window and an
# OpenGL 4.5 context: the whole run sits under one Xvfb server with Mesa's software renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
# -noreset: an X server resets when its last client leaves and refuses whoever connects meanwhile,
# so a test process that starts just as another ends would fail with "Failed to open display".
SERVER="-screen 0 1920x1080x24 -noreset"
xvfb-run -a -s "$SERVER" \
    ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error -j "$(nproc)" "$@"

# Every benchmark runs briefly (a few iterations of each scenario), so one that crashes, fails to
# start or reports an error fails the build. The figures of so short a run mean nothing.
xvfb-run -a -s "$SERVER" bash -c '
    for benchmark in "$0"/bench/bench_*; do
        echo "== $(basename "$benchmark")"
        output=$("$benchmark" --benchmark_min_time=0.01 2>&1) && ! grep -q "ERROR OCCURRED" <<<"$output" \
            || { echo "$output"; echo "$benchmark failed"; exit 1; }
    done' "$BUILD_DIR"

# Each file reader's fuzz target (clang, libFuzzer, AddressSanitizer and UBSan) runs a few seconds
# from its committed seed corpus in fuzz/corpus, so a reader that breaks again fails here; the game
# target runs the game's systems on mutated shipped worlds the same way.
FUZZ_DIR="${FUZZ_DIR:-build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWYRM_FUZZ=ON
cmake --build "$FUZZ_DIR" -j "$(nproc)" --target fuzz_targets
xvfb-run -a -s "$SERVER" \
    ctest --test-dir "$FUZZ_DIR" -L fuzz --output-on-failure --no-tests=error -j "$(nproc)"
