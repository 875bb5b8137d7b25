#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Tests labelled "gl" need a window and an
# OpenGL 4.5 context: the whole run sits under one Xvfb server with Mesa's software renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
cd "$BUILD_DIR"
xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --output-on-failure --no-tests=error -j "$(nproc)" "$@"
