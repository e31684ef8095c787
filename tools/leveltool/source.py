"""The level source: a line-based text a person can read and review, and its parser.

One statement per line, '#' starts a comment. Statements:

    level 14                          the level number (the folder data/Levels/Level14)
    time 120                          length of the time bar, seconds
    stars 60 80 100                   the 3-, 2- and 1-star limits, seconds
    task act_take_gold 4              up to three tasks, in order; "task none" keeps a slot empty
    text act_kill_ghost01 en Defeat the ghost
                                      a task text for a locale, added to its table when missing
    upgrade tent 2                    highest upgrade level of a building kind
    start food 2                      start stock (food, gold, stone, wood)
    bonus speed work                  in-level bonuses offered (resource, speed, worker, work)
    back level02                      background tools/levels/backs/level02.jpg as it stands; without
                                      it the background is drawn from the roads (backdrop.py)
    point camp -320 -10               a path point with a label
    road camp a b c                   the joints camp-a, a-b and b-c, in that order
    obj tent01 -360 10 to camp        a map object: template, position, the points it links to;
        then optional: special P...   its special points (homes, landing points)
                       join L...      the objects it is joined with (by label)
                       flip           drawn mirrored
                       as LABEL       its label (else the template name, _2, _3 for repeats)
                       path TEXT      the editor's picture path (else Objects/<template>.png)
    layer {json}                      a further layer carried as it stands (decor, roads)
"""

import json
import shlex
from pathlib import Path

RESOURCES = ("food", "gold", "stone", "wood")
BONUSES = ("resource", "speed", "worker", "work")
OBJECT_KEYWORDS = ("to", "special", "join", "flip", "as", "path")


class SourceError(Exception):
    """A refusal that names the source file and line."""

    def __init__(self, where, line, message):
        super().__init__(f"{where}:{line}: {message}")
        self.line = line


class Point:
    def __init__(self, label, x, y, line):
        self.label, self.x, self.y, self.line = label, x, y, line


class Joint:
    def __init__(self, a, b, line):
        self.a, self.b, self.line = a, b, line


class Obj:
    def __init__(self, name, x, y, line):
        self.name, self.x, self.y, self.line = name, x, y, line
        self.label = None
        self.links, self.special, self.join = [], [], []
        self.flip = False
        self.path = None

    @property
    def picture_path(self):
        return self.path if self.path is not None else f"Objects/{self.name}.png"


class Task:
    def __init__(self, key, value, line):
        self.key, self.value, self.line = key, value, line


class LevelSource:
    def __init__(self, where):
        self.where = where
        self.number = None
        self.total = 0.0
        self.stars = (0.0, 0.0, 0.0)  # Time3, Time2, Time1
        self.stars_line = None
        self.tasks = []  # Task or None per slot
        self.texts = {}  # (key, locale) -> (text, line)
        self.upgrades = {}
        self.start = {r: 0 for r in RESOURCES}
        self.bonuses = set()
        self.back = None
        self.points = []
        self.joints = []
        self.objects = []
        self.layers = []
        self.ids = {}  # ("object", label) / ("point", label) / ("joint", a, b) -> id, from the id list
        self.lines = {}  # statement -> line, for refusals about a missing statement

    def error(self, line, message):
        return SourceError(self.where, line, message)

    def point(self, label):
        return next((p for p in self.points if p.label == label), None)

    def obj(self, label):
        return next((o for o in self.objects if o.label == label), None)


def _number(source, line, text, kind=float):
    try:
        return kind(text)
    except ValueError:
        raise source.error(line, f"'{text}' is not a number") from None


def _words(source, line, text):
    try:
        return shlex.split(text, comments=True)
    except ValueError as error:
        raise source.error(line, f"cannot split the line: {error}") from None


def _need(source, line, words, count, usage):
    if len(words) < count:
        raise source.error(line, f"'{words[0]}' needs: {usage}")


def _parse_object(source, line, words):
    _need(source, line, words, 4, "obj TEMPLATE X Y [to P...] [special P...] [join L...] [flip] [as L]")
    obj = Obj(words[1], _number(source, line, words[2]), _number(source, line, words[3]), line)
    section = None
    rest = iter(words[4:])
    for word in rest:
        if word in OBJECT_KEYWORDS:
            section = word
            if word == "flip":
                obj.flip = True
            elif word in ("as", "path"):
                value = next(rest, None)
                if value is None:
                    raise source.error(line, f"'{word}' needs a value")
                if word == "as":
                    obj.label = value
                else:
                    obj.path = value
            continue
        if section == "to":
            obj.links.append(word)
        elif section == "special":
            obj.special.append(word)
        elif section == "join":
            obj.join.append(word)
        else:
            raise source.error(line, f"unexpected '{word}' in an object "
                                     f"(after x y come 'to', 'special', 'join', 'flip', 'as' and 'path')")
    if obj.label is None:
        used = sum(1 for o in source.objects if o.name == obj.name)
        obj.label = obj.name if used == 0 else f"{obj.name}_{used + 1}"
    if source.obj(obj.label) is not None:
        raise source.error(line, f"object label '{obj.label}' is used twice")
    source.objects.append(obj)


def _parse_line(source, line, text):
    stripped = text.strip()
    if stripped.startswith("layer "):
        try:
            source.layers.append(json.loads(stripped[len("layer "):]))
        except json.JSONDecodeError as error:
            raise source.error(line, f"the layer is not JSON: {error}") from None
        return
    if stripped.startswith("text "):
        # A text is the rest of the line as written: apostrophes and '#' are part of it.
        words = stripped.split(None, 3)
        _need(source, line, words, 4, "text KEY LOCALE TEXT")
        source.texts[(words[1], words[2])] = (words[3], line)
        source.lines.setdefault("text", line)
        return
    words = _words(source, line, text)
    if not words:
        return
    head = words[0]
    if head == "level":
        _need(source, line, words, 2, "level NUMBER")
        source.number = _number(source, line, words[1], int)
    elif head == "time":
        _need(source, line, words, 2, "time SECONDS")
        source.total = _number(source, line, words[1])
    elif head == "stars":
        _need(source, line, words, 4, "stars TIME3 TIME2 TIME1")
        source.stars = tuple(_number(source, line, w) for w in words[1:4])
        source.stars_line = line
    elif head == "task":
        _need(source, line, words, 2, "task KEY COUNT (or task none)")
        if len(source.tasks) == 3:
            raise source.error(line, "a level has at most three tasks")
        if words[1] == "none":
            source.tasks.append(None)
        else:
            _need(source, line, words, 3, "task KEY COUNT")
            if any(t is not None and t.key == words[1] for t in source.tasks):
                raise source.error(line, f"task '{words[1]}' is given twice")
            value = _number(source, line, words[2], int)
            if value < 1:
                raise source.error(line, "a task counts at least 1")
            source.tasks.append(Task(words[1], value, line))
    elif head == "upgrade":
        _need(source, line, words, 3, "upgrade KIND LEVEL")
        source.upgrades[words[1]] = _number(source, line, words[2], int)
    elif head == "start":
        _need(source, line, words, 3, "start RESOURCE COUNT")
        if words[1] not in RESOURCES:
            raise source.error(line, f"unknown resource '{words[1]}' (one of {', '.join(RESOURCES)})")
        source.start[words[1]] = _number(source, line, words[2], int)
    elif head == "bonus":
        for word in words[1:]:
            if word not in BONUSES:
                raise source.error(line, f"unknown bonus '{word}' (one of {', '.join(BONUSES)})")
            source.bonuses.add(word)
    elif head == "back":
        _need(source, line, words, 2, "back NAME")
        source.back = words[1]
    elif head == "point":
        _need(source, line, words, 4, "point LABEL X Y")
        if source.point(words[1]) is not None:
            raise source.error(line, f"point '{words[1]}' is defined twice")
        source.points.append(Point(words[1], _number(source, line, words[2]), _number(source, line, words[3]), line))
    elif head == "road":
        _need(source, line, words, 3, "road P1 P2 [P3...]")
        for a, b in zip(words[1:], words[2:]):
            source.joints.append(Joint(a, b, line))
    elif head == "obj":
        _parse_object(source, line, words)
    else:
        raise source.error(line, f"unknown statement '{head}'")
    source.lines.setdefault(head, line)


def parse(text, where="<source>"):
    """Parses a level source; raises SourceError naming the line of the first fault."""
    source = LevelSource(where)
    for number, text_line in enumerate(text.splitlines(), start=1):
        _parse_line(source, number, text_line)
    if source.number is None:
        raise source.error(1, "the source names no level ('level NUMBER')")
    return source


def parse_ids(source, text, where):
    """The id list beside a source (LevelNN.ids): 'object LABEL ID', 'point LABEL ID', 'joint A B ID'."""
    for number, line in enumerate(text.splitlines(), start=1):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] in ("object", "point") and len(words) == 3:
            key = (words[0], words[1])
            known = source.obj(words[1]) if words[0] == "object" else source.point(words[1])
        elif words[0] == "joint" and len(words) == 4:
            key = ("joint", words[1], words[2])
            known = any(j.a == words[1] and j.b == words[2] for j in source.joints)
        else:
            raise SourceError(where, number, "an id line is 'object LABEL ID', 'point LABEL ID' or 'joint A B ID'")
        if not known:
            raise SourceError(where, number, f"the id list names {' '.join(key)}, which the source does not have")
        if words[-1] in [value for name, value in source.ids.items() if name[0] == key[0]]:
            raise SourceError(where, number, f"id {words[-1]} is given twice")
        source.ids[key] = words[-1]


def parse_file(path):
    with open(path, encoding="utf-8") as handle:
        source = parse(handle.read(), str(path))
    ids = Path(path).with_suffix(".ids")
    if ids.exists():
        parse_ids(source, ids.read_text(encoding="utf-8"), str(ids))
    return source
