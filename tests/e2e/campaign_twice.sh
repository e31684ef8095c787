#!/usr/bin/env bash
# Two campaign runs on one data folder: the second goes on where the first stopped.
set -euo pipefail
app="$1"
folder="$2"
rm -rf "$folder"
mkdir -p "$folder"
first=$("$app" --headless --campaign 1 --data-dir "$folder/data" --config-dir "$folder/config")
echo "$first"
second=$("$app" --headless --campaign 1 --data-dir "$folder/data" --config-dir "$folder/config")
echo "$second"
grep -q '"level":1,' <<<"$first"
grep -q '"level":2,' <<<"$second"
