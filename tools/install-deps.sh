#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, play, test and lint the game.
# Idempotent: packages already present are skipped, the rest are named before installing.
set -euo pipefail

PACKAGES=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    nlohmann-json3-dev libsimdjson-dev libfmt-dev libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev libboost-graph-dev
    fonts-dejavu-core libicu-dev
    clang-format clang-tidy python3
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q >&2
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
