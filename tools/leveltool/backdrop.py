"""The level's background picture drawn from its source: a meadow with the dirt roads of its path
graph, so a player sees where the crew can walk. One pixel per map unit, the map's origin in the
middle, y up; flat colours as the rest of the art (assets/ART.md)."""

import hashlib
import random

import jpeg

WIDTH, HEIGHT = 1024, 768
ROAD_WIDTH = 26.0
EDGE = 3.0


def _rgb(text):
    return tuple(int(text[i: i + 2], 16) for i in (1, 3, 5))


GRASS = _rgb("#7DB05A")
GRASS_LIGHT = _rgb("#8DBE66")
GRASS_DARK = _rgb("#6A9A4B")
TUFT = _rgb("#4E9A3E")
ROAD = _rgb("#C9A46E")
ROAD_EDGE = _rgb("#8C6239")
WATER = _rgb("#5FA8D3")
WATER_EDGE = _rgb("#3B7EA8")
RIVER_WIDTH = 70.0
FLOWERS = (_rgb("#FFF6D8"), _rgb("#F2C14E"), _rgb("#D9483B"))


def river_points(source):
    """The labels of the points over water: a harbour's special points (where a boat waits), every
    point joined to them that is not a harbour's landing on the shore, and points labelled
    "river..." (water nobody sails, drawn to part two shores)."""
    ports = [obj for obj in source.objects if obj.name.lower().startswith("port")]
    shore = {label for obj in ports for label in obj.links if label not in obj.special}
    water = set()
    todo = [label for obj in ports for label in obj.special]
    while todo:
        label = todo.pop()
        if label in water or label in shore:
            continue
        water.add(label)
        todo += [j.b if j.a == label else j.a for j in source.joints if label in (j.a, j.b)]
    return water | {p.label for p in source.points if p.label.startswith("river")}


def _river_joint(joint, water):
    return joint.a in water and joint.b in water


def roads(source):
    """The road segments in map units: every joint of the path graph but the river's, and the way
    through each object that stands between points (a gate, a bridge, a rock on the road)."""
    where = {p.label: (p.x, p.y) for p in source.points}
    water = river_points(source)
    segments = [(where[j.a], where[j.b]) for j in source.joints if not _river_joint(j, water)]
    for obj in source.objects:
        if len(obj.links) >= 2:
            segments += [((obj.x, obj.y), where[label]) for label in obj.links if label not in water]
    return segments


def rivers(source):
    """The river segments in map units: the joints between points boats sail over."""
    where = {p.label: (p.x, p.y) for p in source.points}
    water = river_points(source)
    return [(where[j.a], where[j.b]) for j in source.joints if _river_joint(j, water)]


STREAM_WIDTH = 44.0
STREAM_REACH = 110.0


def streams(source):
    """The stream under each bridge in map units: across the way between the bridge's two points,
    so the bridge is seen to span water."""
    where = {p.label: (p.x, p.y) for p in source.points}
    found = []
    for obj in source.objects:
        if not obj.name.lower().startswith("bridge") or len(obj.links) < 2:
            continue
        (ax, ay), (bx, by) = where[obj.links[0]], where[obj.links[1]]
        dx, dy = bx - ax, by - ay
        length = (dx * dx + dy * dy) ** 0.5 or 1.0
        nx, ny = -dy / length * STREAM_REACH, dx / length * STREAM_REACH
        found.append(((obj.x - nx, obj.y - ny), (obj.x + nx, obj.y + ny)))
    return found


def fingerprint(source):
    """What the picture depends on, so a build redraws it only when the roads changed."""
    text = f"backdrop 1 level {source.number} " + " ".join(f"{a}:{b}" for a, b in roads(source))
    if rivers(source):
        text += " river " + " ".join(f"{a}:{b}" for a, b in rivers(source))
    if streams(source):
        text += " stream " + " ".join(f"{a}:{b}" for a, b in streams(source))
    return hashlib.sha256(text.encode("utf-8")).hexdigest()


def _to_pixel(x, y):
    return x + WIDTH / 2, HEIGHT / 2 - y


def _disc(pixels, cx, cy, radius, colour):
    for y in range(max(0, int(cy - radius)), min(HEIGHT, int(cy + radius) + 1)):
        for x in range(max(0, int(cx - radius)), min(WIDTH, int(cx + radius) + 1)):
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                pixels[y * WIDTH + x] = colour


def _ellipse(pixels, cx, cy, rx, ry, colour):
    for y in range(max(0, int(cy - ry)), min(HEIGHT, int(cy + ry) + 1)):
        for x in range(max(0, int(cx - rx)), min(WIDTH, int(cx + rx) + 1)):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                pixels[y * WIDTH + x] = colour


def _capsule(pixels, a, b, radius, colour):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9
    for y in range(max(0, int(min(ay, by) - radius)), min(HEIGHT, int(max(ay, by) + radius) + 1)):
        for x in range(max(0, int(min(ax, bx) - radius)), min(WIDTH, int(max(ax, bx) + radius) + 1)):
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            px, py = ax + t * dx - x, ay + t * dy - y
            if px * px + py * py <= radius * radius:
                pixels[y * WIDTH + x] = colour


def draw(source):
    """The picture as a list of (r, g, b), row by row from the top."""
    rng = random.Random(source.number)
    pixels = [GRASS] * (WIDTH * HEIGHT)
    for _ in range(14):
        colour = GRASS_LIGHT if rng.random() < 0.6 else GRASS_DARK
        _ellipse(pixels, rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT), rng.uniform(60, 160), rng.uniform(30, 80),
                 colour)
    for _ in range(70):
        x, y = rng.uniform(8, WIDTH - 8), rng.uniform(8, HEIGHT - 8)
        for lean in (-3, 0, 3):
            _capsule(pixels, (x, y), (x + lean, y - 7), 1.0, TUFT)
    for _ in range(40):
        _disc(pixels, rng.uniform(6, WIDTH - 6), rng.uniform(6, HEIGHT - 6), 2.2, rng.choice(FLOWERS))
    water = [(_to_pixel(*a), _to_pixel(*b)) for a, b in rivers(source)]
    for a, b in water:
        _capsule(pixels, a, b, RIVER_WIDTH / 2 + EDGE, WATER_EDGE)
    for a, b in water:
        _capsule(pixels, a, b, RIVER_WIDTH / 2, WATER)
    brooks = [(_to_pixel(*a), _to_pixel(*b)) for a, b in streams(source)]
    for a, b in brooks:
        _capsule(pixels, a, b, STREAM_WIDTH / 2 + EDGE, WATER_EDGE)
    for a, b in brooks:
        _capsule(pixels, a, b, STREAM_WIDTH / 2, WATER)
    segments = [(_to_pixel(*a), _to_pixel(*b)) for a, b in roads(source)]
    for a, b in segments:
        _capsule(pixels, a, b, ROAD_WIDTH / 2 + EDGE, ROAD_EDGE)
    for a, b in segments:
        _capsule(pixels, a, b, ROAD_WIDTH / 2, ROAD)
    return pixels


def picture(source):
    """JPEG bytes of the level's background, carrying its fingerprint as the comment."""
    return jpeg.encode(WIDTH, HEIGHT, jpeg.planes_from_rgb(draw(source)), comment=fingerprint(source))
