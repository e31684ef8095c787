#!/usr/bin/env python3
"""Writes the campaign's level files from the level sources in tools/levels/ (format: leveltool/source.py).

    tools/level_tool.py build [SOURCE...]         check and write data/Levels/LevelNN (all sources by default)
    tools/level_tool.py build --out DIR           the same into DIR/LevelNN, leaving the text tables alone
    tools/level_tool.py check SOURCE...           check only; a refusal names the file and line
    tools/level_tool.py import N...               turn data/Levels/LevelNN/Level.txt into tools/levels/LevelNN.lvl
                                                  and the file's own ids into LevelNN.ids
    tools/level_tool.py same FILE1 FILE2          whether two level files differ only in their ids
    tools/level_tool.py stars SOURCE...           run the bot in normal mode, write the star limits back, rebuild
    tools/level_tool.py play [SOURCE...]          run the bot in normal, hard and relax mode; a table per level

Standard library only. Exit code 0 when everything passed, 1 on a refusal or a failed run.
"""

import argparse
import csv
import filecmp
import hashlib
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent / "leveltool"))

import backdrop  # noqa: E402
import importer  # noqa: E402
import jpeg  # noqa: E402
import stars  # noqa: E402
from catalog import Catalog, home_of  # noqa: E402
from source import SourceError, parse_file  # noqa: E402
from validate import validate  # noqa: E402
from writer import level_text  # noqa: E402

TOOLS = Path(__file__).resolve().parent
ROOT = TOOLS.parent
SOURCES = TOOLS / "levels"
BACKS = SOURCES / "backs"
DEFAULT_BINARY = ROOT / "build" / "default" / "app" / "clearway"


def level_folder(root, number, out=None):
    return (Path(out) if out else Path(root) / "data" / "Levels") / f"Level{number:02d}"


def all_sources():
    return sorted(SOURCES.glob("Level*.lvl"))


def load(path, catalog):
    source = parse_file(path)
    validate(source, catalog)
    return source


def append_texts(root, source, catalog):
    """Adds the source's task texts that a locale table lacks; rows already there are kept."""
    for locale in ("en", "ru"):
        rows = []
        for (key, text_locale), (text, _line) in sorted(source.texts.items()):
            text_key = catalog.task_text_key(key)
            if text_locale == locale and text_key not in catalog.texts[locale]:
                rows.append([text_key, text])
                catalog.texts[locale][text_key] = text
        if rows:
            path = Path(root) / "data" / f"Localization_{locale}" / "localization.csv"
            with open(path, "a", encoding="utf-8", newline="") as handle:
                csv.writer(handle, lineterminator="\n").writerows(rows)


def write_level(root, source, catalog, out=None):
    folder = level_folder(root, source.number, out)
    folder.mkdir(parents=True, exist_ok=True)
    text = level_text(source)
    target = folder / "Level.txt"
    if not target.exists() or target.read_text(encoding="utf-8") != text:
        target.write_text(text, encoding="utf-8")
    picture = folder / "LevelBack.jpg"
    if source.back is not None:
        back = BACKS / f"{source.back}.jpg"
        if not back.exists():
            raise source.error(source.lines["back"], f"no background {back.relative_to(ROOT)}")
        if not picture.exists() or not filecmp.cmp(back, picture, shallow=False):
            shutil.copyfile(back, picture)
    elif not picture.exists() or jpeg.comment_of(picture.read_bytes()) != backdrop.fingerprint(source):
        picture.write_bytes(backdrop.picture(source))
    if out is None:
        append_texts(root, source, catalog)
    else:
        missing = [(key, locale) for (key, locale) in source.texts
                   if catalog.task_text_key(key) not in catalog.texts[locale]]
        if missing:
            key, locale = missing[0]
            raise source.error(source.texts[missing[0]][1], f"the {locale} table lacks the text of '{key}': "
                                                           f"build without --out adds it")


def command_build(arguments):
    catalog = Catalog(arguments.root)
    paths = arguments.sources or all_sources()
    sources = [load(path, catalog) for path in paths]
    numbers = {}
    for source in sources:
        if source.number in numbers:
            raise source.error(source.lines["level"], f"level {source.number} is also built by {numbers[source.number]}")
        numbers[source.number] = source.where
    for source in sources:
        write_level(arguments.root, source, catalog, arguments.out)
    print(f"built {len(sources)} levels")
    return 0


def command_check(arguments):
    catalog = Catalog(arguments.root)
    for path in arguments.sources:
        load(path, catalog)
    return 0


def back_name(picture):
    """The name of the background in backs/ with the same bytes, or a new one for this picture."""
    digest = hashlib.sha256(picture.read_bytes()).hexdigest()
    for back in sorted(BACKS.glob("*.jpg")):
        if hashlib.sha256(back.read_bytes()).hexdigest() == digest:
            return back.stem
    BACKS.mkdir(parents=True, exist_ok=True)
    name = picture.parent.name.lower()
    shutil.copyfile(picture, BACKS / f"{name}.jpg")
    return name


def command_import(arguments):
    for number in arguments.numbers:
        folder = level_folder(arguments.root, number)
        back = back_name(folder / "LevelBack.jpg")
        text, ids = importer.import_level((folder / "Level.txt").read_text(encoding="utf-8"), number, back)
        target = SOURCES / f"Level{number:02d}.lvl"
        if target.exists() and not arguments.force:
            print(f"{target} exists; --force replaces it", file=sys.stderr)
            return 1
        target.write_text(text, encoding="utf-8")
        target.with_suffix(".ids").write_text(ids, encoding="utf-8")
        print(f"wrote {target.relative_to(ROOT)}")
    return 0


def command_same(arguments):
    first, second = (importer.canonical(Path(p).read_text(encoding="utf-8")) for p in arguments.files)
    if first != second:
        print(f"{arguments.files[0]} and {arguments.files[1]} differ beyond their ids", file=sys.stderr)
        return 1
    return 0


def command_stars(arguments):
    catalog = Catalog(arguments.root)
    for path in arguments.sources:
        source = load(path, catalog)
        write_level(arguments.root, source, catalog)
        times = [stars.run_bot(arguments.binary, arguments.root, source.number, "normal", seed)["time"]
                 for seed in arguments.seeds]
        total, time3, time2, time1 = stars.limits(source.number, max(times))
        Path(path).write_text(stars.rewrite(Path(path).read_text(encoding="utf-8"), total, time3, time2, time1),
                              encoding="utf-8")
        write_level(arguments.root, load(path, catalog), catalog)
        print(f"level {source.number}: bot {max(times):.1f} s -> stars {time3:g} {time2:g} {time1:g}, bar {total:g}")
    return 0


def new_kinds(catalog):
    """Level number -> the object kinds no lower-numbered level has."""
    seen, found = set(), {}
    for source in sorted((parse_file(p) for p in all_sources()), key=lambda src: src.number):
        kinds = []
        for obj in source.objects:
            if home_of(obj.name) is not None:
                continue
            for kind in [obj.name.lower()] + catalog.upgrades_reached(obj.name, source.upgrades):
                if kind not in seen and kind != "droppoint":
                    seen.add(kind)
                    kinds.append(kind)
        found[source.number] = kinds
    return found


def command_play(arguments):
    """One row per level: its new kinds, its tasks and the bot's stars and time per mode (worst seed)."""
    catalog = Catalog(arguments.root)
    kinds = new_kinds(catalog)
    failed = 0
    print("| level | new kinds | tasks | normal | hard | relax |")
    print("|---|---|---|---|---|---|")
    for path in sorted(arguments.sources or all_sources()):
        source = load(path, catalog)
        cells = []
        for mode, least in (("normal", 1), ("hard", 1), ("relax", 3)):
            worst = None
            for seed in arguments.seeds:
                try:
                    outcome = stars.run_bot(arguments.binary, arguments.root, source.number, mode, seed)
                except RuntimeError as error:
                    print(f"level {source.number}: {error}", file=sys.stderr)
                    outcome = {"stars": 0, "time": float("nan")}
                if worst is None or (outcome["stars"], -outcome["time"]) < (worst["stars"], -worst["time"]):
                    worst = outcome
            failed += worst["stars"] < least
            cells.append(f"{worst['stars']}* {worst['time']:.0f} s" if mode != "relax" else f"{worst['stars']}*")
        tasks = ", ".join(f"{t.key[len('act_'):]} {t.value}" for t in source.tasks if t is not None)
        print(f"| {source.number} | {', '.join(kinds.get(source.number, [])) or '-'} | {tasks} | " + " | ".join(cells) + " |")
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=ROOT, help="project folder (data/ and assets/ under it)")
    commands = parser.add_subparsers(dest="command", required=True)
    build = commands.add_parser("build")
    build.add_argument("sources", nargs="*", type=Path)
    build.add_argument("--out", type=Path, help="write the level folders here, not into data/Levels")
    check = commands.add_parser("check")
    check.add_argument("sources", nargs="+", type=Path)
    import_ = commands.add_parser("import")
    import_.add_argument("numbers", nargs="+", type=int)
    import_.add_argument("--force", action="store_true")
    same = commands.add_parser("same")
    same.add_argument("files", nargs=2)
    for name in ("stars", "play"):
        runs = commands.add_parser(name)
        runs.add_argument("sources", nargs="+" if name == "stars" else "*", type=Path)
        runs.add_argument("--binary", type=Path, default=DEFAULT_BINARY)
        runs.add_argument("--seeds", type=lambda t: [int(s) for s in t.split(",")], default=[1, 2, 3])
    arguments = parser.parse_args()
    handlers = {"build": command_build, "check": command_check, "import": command_import, "same": command_same,
                "stars": command_stars, "play": command_play}
    try:
        return handlers[arguments.command](arguments)
    except SourceError as error:
        print(f"refused: {error}", file=sys.stderr)
        return 1
    except RuntimeError as error:
        print(f"failed: {error}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
