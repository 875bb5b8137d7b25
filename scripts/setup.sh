#!/usr/bin/env bash
# Installs every Debian package the project needs (only when something is missing), then configures
# and builds everything into ./build. Safe to run again: a complete machine skips the install.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
    cmake g++ make pkg-config
    librttr-dev libcereal-dev rapidjson-dev libglm-dev libglfw3-dev libstb-dev libimgui-dev
    libepoxy-dev libsdl2-dev libsndfile1-dev libsoxr-dev libgtest-dev libbenchmark-dev
    xvfb xauth ccache xdotool imagemagick sox libxdamage-dev
    clang libclang-rt-14-dev
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi

BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build "$BUILD_DIR" -j "$(nproc)"
