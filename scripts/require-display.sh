#!/usr/bin/env bash
# Stops with a hint when there is no display to open a window on. Run after the set-up, which
# installs Xvfb: the hint's command then works on a headless machine as it stands.
# Usage: require-display.sh <program's name> <script to run under Xvfb>
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to open $1 on. Without one, run it under Xvfb (installed by the set-up):" >&2
    echo "    xvfb-run -a -s \"-screen 0 1920x1080x24\" bash $2" >&2
    exit 1
fi
