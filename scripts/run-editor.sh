#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor from the repository root, where it finds
# "assets" and "Shaders".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec "${BUILD_DIR:-build}/apps/editor/VonnEditor"
