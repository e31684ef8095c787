#!/usr/bin/env bash
# Sets up, builds and plays; every argument goes to clearway (add --headless for the bot runs).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh default >&2
exec build/default/app/clearway "$@"
