#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from the repository root (the folder that
# holds "assets" and "Shaders"). The game needs a display: without one this says so and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to open the game on; for a headless try: xvfb-run -a -s \"-screen 0 1920x1080x24\" bash scripts/run-game.sh" >&2
    exit 1
fi
bash scripts/setup.sh
exec "${BUILD_DIR:-build}/apps/game/Wyrmgate"
