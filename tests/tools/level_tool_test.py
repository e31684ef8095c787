#!/usr/bin/env python3
"""Tests of the level tool: refusals of bad sources with their line, the import and build round
trip on the packaged levels, and the star-time rule."""

import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "leveltool"))

import backdrop  # noqa: E402
import importer  # noqa: E402
import jpeg  # noqa: E402
import stars  # noqa: E402
from catalog import Catalog  # noqa: E402
from source import SourceError, parse, parse_file, parse_ids  # noqa: E402
from validate import validate  # noqa: E402
from writer import level_text, make_id  # noqa: E402

CATALOG = Catalog(ROOT)

# A small level that passes; each bad case below changes one line of it.
GOOD = """level 90
time 120
stars 60 80 100
task act_take_wood 2
task act_clear_rock01 1
upgrade tent 1
point camp -300 0
point home -300 -60
point a -200 0
point b -100 0
point c 0 0
road camp home
road camp a b
obj tent01 -370 10 to camp
obj JasonHome -320 -90 to home special home
obj tree01 -200 100 to a
obj rock01 -50 0 to b c
obj berry01 0 100 to c
"""


def refusal(text):
    """The SourceError a source gets, or None when it passes."""
    try:
        validate(parse(text, "bad.lvl"), CATALOG)
    except SourceError as error:
        return error
    return None


def changed(old, new):
    assert old in GOOD, old
    return GOOD.replace(old, new)


def line_of(text, fragment):
    return next(i for i, line in enumerate(text.splitlines(), start=1) if fragment in line)


class RefusesBadSources(unittest.TestCase):
    # (name, source, the line the refusal names (found by its text), words of the message)
    CASES = [
        ("unknown kind", changed("obj tree01", "obj treee01"), "obj treee01", "unknown object kind 'treee01'"),
        ("object names an undefined point", changed("obj berry01 0 100 to c", "obj berry01 0 100 to d"),
         "obj berry01", "names the point 'd'"),
        ("road names an undefined point", changed("road camp a b", "road camp a x"), "road camp a x", "point 'x'"),
        ("point nothing uses", GOOD.replace("point c 0 0", "point c 0 0\npoint lost 50 50"), "point lost",
         "'lost' is dangling"),
        ("join names no object", changed("obj rock01 -50 0 to b c", "obj rock01 -50 0 to b c join gate9"),
         "obj rock01", "joins 'gate9'"),
        ("task no object fulfils", changed("task act_clear_rock01 1", "task act_kill_cyclops01 1"),
         "task act_kill_cyclops01", "nothing in the level can fulfil it"),
        ("take task without a source of it", changed("task act_take_wood 2", "task act_take_gold 2"),
         "task act_take_gold", "nothing in the level can fulfil it"),
        ("upgrade beyond the level's cap", changed("task act_clear_rock01 1", "task act_build_tent01 1"),
         "task act_build_tent01", "nothing in the level can fulfil it"),
        ("upgrade to a level that has no template",
         changed("task act_clear_rock01 1", "task act_build_farm03 1\nupgrade farm 3").replace(
             "obj berry01 0 100 to c", "obj farm02 0 100 to c join tree01"),
         "task act_build_farm03", "nothing in the level can fulfil it"),
        ("task whose hero has no home",
         changed("task act_clear_rock01 1", "task act_activate_altar01 1").replace(
             "obj berry01 0 100 to c", "obj altar01 0 100 to c"),
         "task act_activate_altar01", "needs Medea"),
        ("target cut off from the camp", changed("road camp a b", "road camp a"), "task act_clear_rock01",
         "cannot be reached from the camp"),
        ("production building without its drop point",
         changed("obj berry01 0 100 to c", "obj farm00 0 100 to c"), "obj farm00", "must join another object"),
        ("star limits that do not rise", changed("stars 60 80 100", "stars 90 80 100"), "stars 90",
         "star limits must rise"),
        ("task with no text in a locale",
         changed("task act_clear_rock01 1", "task act_enter_mine01 1\ntext act_enter_mine01 en Go in").replace(
             "obj berry01", "obj mine_entrance01"),
         "task act_enter_mine01", "no ru text"),
        ("task with no icon",
         changed("task act_clear_rock01 1",
                 "task act_enter_mine01 1\ntext act_enter_mine01 en Go in\ntext act_enter_mine01 ru Войдите").replace(
             "obj berry01", "obj mine_entrance01"),
         "task act_enter_mine01", "no icon"),
        ("second camp", GOOD + "obj tent01 100 10 to c\n", "obj tent01 100", "exactly one camp"),
        ("no task", GOOD.replace("task act_take_wood 2\n", "").replace("task act_clear_rock01 1\n", ""),
         "level 90", "no task"),
        ("repeated task", changed("task act_clear_rock01 1", "task act_take_wood 3"), "task act_take_wood 3",
         "given twice"),
        ("not a number", changed("point a -200 0", "point a -2OO 0"), "point a", "not a number"),
    ]

    def test_good_source_passes(self):
        self.assertIsNone(refusal(GOOD))

    def test_each_bad_source_is_refused_at_its_line(self):
        for name, text, line_text, words in self.CASES:
            with self.subTest(name):
                error = refusal(text)
                self.assertIsNotNone(error, "the source was accepted")
                self.assertEqual(error.line, line_of(text, line_text), str(error))
                self.assertIn(words, str(error))
                self.assertTrue(str(error).startswith(f"bad.lvl:{error.line}: "), str(error))


class ImportThenBuild(unittest.TestCase):
    def test_packaged_levels_survive_import_and_build(self):
        for folder in sorted((ROOT / "data" / "Levels").glob("Level*")):
            with self.subTest(folder.name):
                text = (folder / "Level.txt").read_text(encoding="utf-8")
                number = int(folder.name[len("Level"):])
                source_text, ids = importer.import_level(text, number, "any")
                source = parse(source_text, folder.name)
                self.assertEqual(importer.canonical(level_text(source)), importer.canonical(text))
                parse_ids(source, ids, folder.name + ".ids")
                self.assertEqual(level_text(source), text, "with its id list a level is rebuilt byte for byte")

    def test_id_list_names_only_what_the_source_has(self):
        source = parse(GOOD, "good.lvl")
        with self.assertRaises(SourceError) as refused:
            parse_ids(source, "point camp 1\nobject tree01 2\npoint nowhere 3\n", "good.ids")
        self.assertEqual(str(refused.exception), "good.ids:3: the id list names point nowhere, which the source does not have")

    def test_ids_do_not_count_but_order_and_links_do(self):
        built = level_text(parse(GOOD))
        renamed = built.replace(make_id(90, "object", "tent01"), "another-id")
        self.assertEqual(importer.canonical(renamed), importer.canonical(built))
        swapped = parse(GOOD.replace("obj rock01 -50 0 to b c", "obj rock01 -50 0 to c b"))
        self.assertNotEqual(importer.canonical(level_text(swapped)), importer.canonical(built))


class SourcesMatchPackagedLevels(unittest.TestCase):
    def test_every_source_is_built_into_its_level(self):
        sources = sorted((ROOT / "tools" / "levels").glob("Level*.lvl"))
        self.assertTrue(sources)
        for path in sources:
            with self.subTest(path.name):
                source = parse_file(path)
                validate(source, CATALOG)
                folder = ROOT / "data" / "Levels" / f"Level{source.number:02d}"
                stale = f"{folder} is not built from {path.name}: run tools/level_tool.py build"
                self.assertTrue((folder / "Level.txt").is_file() and (folder / "LevelBack.jpg").is_file(), stale)
                self.assertEqual((folder / "Level.txt").read_text(encoding="utf-8"), level_text(source), stale)
                picture = (folder / "LevelBack.jpg").read_bytes()
                if source.back is not None:
                    self.assertEqual(picture, (ROOT / "tools" / "levels" / "backs" / f"{source.back}.jpg").read_bytes(),
                                     stale)
                else:
                    self.assertEqual(jpeg.comment_of(picture), backdrop.fingerprint(source), stale)


class StarRule(unittest.TestCase):
    def test_limits_rise_and_leave_hard_mode_a_star(self):
        hard_mode_cut = 7.0
        for number in (1, 14, 30, 60):
            for bot_time in (5.0, 41.3, 150.0, 400.0):
                with self.subTest(level=number, bot=bot_time):
                    total, time3, time2, time1 = stars.limits(number, bot_time)
                    self.assertLess(bot_time + 10.0, time3)
                    self.assertLess(time3, time2)
                    self.assertLess(time2, time1)
                    self.assertLess(time1, total)
                    self.assertGreater(time1 - hard_mode_cut, bot_time)
                    self.assertEqual([t % 5 for t in (total, time3, time2, time1)], [0, 0, 0, 0])

    def test_later_levels_are_tighter(self):
        self.assertGreater(stars.limits(14, 100.0)[1], stars.limits(50, 100.0)[1])

    def test_rewrite_keeps_the_rest_of_the_source(self):
        text = stars.rewrite(GOOD, 200.0, 70.0, 95.0, 125.0)
        self.assertIn("\ntime 200\nstars 70 95 125\n", text)
        self.assertEqual(text.replace("time 200\nstars 70 95 125", "time 120\nstars 60 80 100"), GOOD)


if __name__ == "__main__":
    unittest.main()
