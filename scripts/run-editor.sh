#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor from the repository root, where it finds
# "assets" and "Shaders". The editor needs a display: without one this says so, once the set-up
# has installed the Xvfb its hint names, and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/require-display.sh "the editor" scripts/run-editor.sh
exec "${BUILD_DIR:-build}/apps/editor/VonnEditor"
