#!/usr/bin/env python3
"""Writes the game's packaged pictures, sounds, music and locale logos from the drawings and note data
in tools/assets/. Deterministic: the same files come out on every run.

    tools/make_assets.py                    # writes into the project
    tools/make_assets.py --out DIR          # writes DIR/assets/... and DIR/data/...
    tools/make_assets.py --only pictures    # one part: pictures, effects, music, logos, screens or screen_pictures

Pictures, effects and logos need python3 alone; the music needs fluidsynth, the General MIDI
soundfont and oggenc (tools/make_assets.sh installs them).
"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent / "assets"))

import effects  # noqa: E402
import logos  # noqa: E402
import music  # noqa: E402
import pictures  # noqa: E402
import screens  # noqa: E402
import screens_data  # noqa: E402

PARTS = {"pictures": pictures.write, "effects": effects.write, "music": music.write, "logos": logos.write,
         "screens": screens.write, "screen_pictures": screens_data.write}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=Path(__file__).resolve().parent.parent)
    parser.add_argument("--only", choices=sorted(PARTS), action="append")
    arguments = parser.parse_args()
    for part in arguments.only or list(PARTS):
        written = PARTS[part](arguments.out)
        print(f"{part}: {len(written)} files")


if __name__ == "__main__":
    main()
