#!/usr/bin/env bash
# Sets up, builds and runs the tests in the default build and under the sanitizers, and lints the
# tree once the default build's compile commands exist: the format of every file, clang-tidy on the
# sources changed since LINT_SINCE (default HEAD~1: the newest commit, or a whole merged branch).
# clang-tidy over every source costs about twice a default build: run tools/lint.sh for that.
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
        bash tools/lint.sh --since "${LINT_SINCE:-HEAD~1}"
    fi
done
