#!/usr/bin/env bash
# Sets up, builds and runs the tests in the default build and under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(default asan)
for preset in "${presets[@]}"; do
    echo "== $preset ==" >&2
    bash tools/build.sh "$preset"
    ctest --preset "$preset"
done
