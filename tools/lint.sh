#!/usr/bin/env bash
# Fails on any C++ file the repo's .clang-format would change and on any finding of the checks in
# .clang-tidy. clang-tidy reads the compile commands of a configured default build.
#   tools/lint.sh                 every file
#   tools/lint.sh --since REV     clang-tidy only on the sources changed since REV (format: every file)
# LINT_JOBS sets how many clang-tidy processes run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."

since=""
if [ "${1:-}" = "--since" ]; then
    since="${2:?--since needs a revision}"
fi
build=build/default
jobs="${LINT_JOBS:-$(nproc)}"

status=0
echo "lint: clang-format" >&2
if ! git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror; then
    echo "lint: run clang-format -i on the files above" >&2
    status=1
fi

if [ ! -f "$build/compile_commands.json" ]; then
    cmake --preset default >/dev/null
fi
# Sources of the compile database, as repo paths; headers are checked through the sources that
# include them.
mapfile -t sources < <(python3 - "$build/compile_commands.json" "$PWD" <<'PY'
import json, os, sys
root = sys.argv[2] + os.sep
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    # tests/build/ holds a file that must not compile (the SDL ban's own check).
    skip = (root + "build" + os.sep, root + os.path.join("tests", "build") + os.sep)
    if path.startswith(root) and not path.startswith(skip):
        print(path[len(root):])
PY
)
if [ -n "$since" ] && ! git rev-parse --verify -q "$since^{commit}" >/dev/null; then
    echo "lint: no revision $since here; clang-tidy reads every source" >&2
    since=""
fi
if [ -n "$since" ]; then
    # A changed header brings in the source of the same name beside it.
    mapfile -t changed < <(git diff --name-only --diff-filter=d "$since" -- '*.cpp' '*.h' | sed 's/\.h$/.cpp/' | sort -u)
    mapfile -t sources < <(comm -12 <(printf '%s\n' "${sources[@]}" | sort -u) <(printf '%s\n' "${changed[@]}"))
fi
echo "lint: clang-tidy on ${#sources[@]} sources, $jobs at once" >&2
if [ ${#sources[@]} -gt 0 ]; then
    # clang 14 lacks the builtin that libstdc++ 12's std::source_location needs: the stand-in header
    # of the fuzz build fills it. Compiler warnings are the compiler's business (-w).
    # Anchored path patterns: run-clang-tidy takes regexes.
    mapfile -t patterns < <(printf '%s\n' "${sources[@]}" | sed -e 's/[.+]/\\&/g' -e "s|^|^$PWD/|" -e 's/$/$/')
    if ! run-clang-tidy -quiet -p "$build" -j "$jobs" -extra-arg=-w \
        -extra-arg-before="-isystem$PWD/fuzz/compat" "${patterns[@]}" >"$build/clang-tidy.log" 2>&1; then
        sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E -A3 '(warning|error):' >&2 \
            || tail -20 "$build/clang-tidy.log" >&2
        status=1
    fi
fi
exit $status
