#!/usr/bin/env bash
# Configures and builds one preset (default: "default"), installing what the machine lacks first.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash tools/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
