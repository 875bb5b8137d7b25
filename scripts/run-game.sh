#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from the repository root (the folder that
# holds "assets" and "Shaders"). The game needs a display: without one this says so, once the
# set-up has installed the Xvfb its hint names, and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/require-display.sh "the game" scripts/run-game.sh
exec "${BUILD_DIR:-build}/apps/game/Wyrmgate"
