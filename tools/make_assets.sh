#!/usr/bin/env bash
# Regenerates every packaged picture, sound, music track and logo (tools/make_assets.py), after
# installing what the music needs on Debian 12: fluidsynth, its General MIDI soundfont and oggenc.
# Building and playing need none of these; the generated files are committed.
#
#     bash tools/make_assets.sh               # into the project
#     bash tools/make_assets.sh --out DIR     # into DIR, to compare with the committed files
set -euo pipefail

missing=()
command -v python3 >/dev/null || missing+=(python3)
command -v fluidsynth >/dev/null || missing+=(fluidsynth)
command -v oggenc >/dev/null || missing+=(vorbis-tools)
[ -f /usr/share/sounds/sf2/FluidR3_GM.sf2 ] || missing+=(fluid-soundfont-gm)
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

exec python3 "$(dirname "$0")/make_assets.py" "$@"
