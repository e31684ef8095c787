#!/usr/bin/env bash
# Sets up, builds and runs the tests in the default build and under the sanitizers, and lints the
# tree (format and clang-tidy) once the default build's compile commands exist.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(default asan)
for preset in "${presets[@]}"; do
    echo "== $preset ==" >&2
    bash tools/build.sh "$preset"
    ctest --preset "$preset"
    if [ "$preset" = default ]; then
        echo "== lint ==" >&2
        bash tools/lint.sh
    fi
done
