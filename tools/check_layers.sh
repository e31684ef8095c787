#!/usr/bin/env bash
# Checks every project include against the one-way order of folders.
# A file may include its own folder and any folder below it; engine/ never includes game/.
# Exceptions sit in tools/layers-allowlist.txt ("file:line-text # reason"); the list may only
# shrink: an entry that no longer matches an include is an error too.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Lowest first.
ENGINE_ORDER=(core serial assets io render audio anim fx input ui headless sdl)
GAME_ORDER=(foundation level objects hud frontend services scene bot)
ALLOWLIST=tools/layers-allowlist.txt

declare -A rank
for i in "${!ENGINE_ORDER[@]}"; do rank["engine/${ENGINE_ORDER[$i]}"]=$i; done
for i in "${!GAME_ORDER[@]}"; do rank["game/${GAME_ORDER[$i]}"]=$((100 + i)); done
rank["game"]=$((100 + ${#GAME_ORDER[@]}))  # files at the top of game/ compose the whole game

# The layer of a path: "engine/<module>", "game/<folder>" or "game" for files directly in game/.
layer_of() {
    local path=$1 top rest sub
    top=${path%%/*}
    rest=${path#*/}
    if [[ $rest == */* ]]; then
        sub=${rest%%/*}
        echo "$top/$sub"
    else
        echo "$top"
    fi
}

declare -A allowed used
if [[ -f $ALLOWLIST ]]; then
    while IFS= read -r entry; do
        entry=${entry%%#*}
        entry=${entry%"${entry##*[![:space:]]}"}
        [[ -z $entry ]] && continue
        allowed["$entry"]=1
    done <"$ALLOWLIST"
fi

status=0
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$text")
    [[ $target == engine/* || $target == game/* ]] || continue
    from=$(layer_of "$file")
    to=$(layer_of "$target")
    [[ -n ${rank[$from]+x} ]] || continue
    if [[ -z ${rank[$to]+x} ]]; then
        echo "$file:$line: includes \"$target\" from an unknown folder \"$to\"" >&2
        status=1
        continue
    fi
    if ((rank[$to] > rank[$from])); then
        key="$file:$target"
        if [[ -n ${allowed[$key]+x} ]]; then
            used["$key"]=1
        else
            echo "$file:$line: $from must not include \"$target\" ($to is above it)" >&2
            status=1
        fi
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(engine|game)/' engine game --include='*.h' --include='*.cpp' || true)

for key in "${!allowed[@]}"; do
    if [[ -z ${used[$key]+x} ]]; then
        echo "$ALLOWLIST: \"$key\" no longer crosses a layer: remove it from the list" >&2
        status=1
    fi
done

if ((status == 0)); then
    echo "layers: every include follows the order"
fi
exit $status
