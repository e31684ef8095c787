"""Portals and harbours: each kind of portal as a ruined arch and as the same arch alive with its
light, a harbour site and the built pier with a boat moored at it, and the pictures of the two
sample levels' grounds (a chasm that only the portals cross, a river between two harbours).

The map pictures are SVG like every other; the level grounds are JPEG (`LevelBack.jpg`), drawn
with Pillow when it is installed: `python3 tools/assets/portals.py --grounds` writes them.
"""

import sys
from pathlib import Path

from svg import (BLUE, BLUE_DARK, MAGIC, MAGIC_LIGHT, RED, STONE, STONE_DARK, STONE_LIGHT, WATER, WATER_DARK,
                 WATER_LIGHT, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, circle, ellipse, ground_shadow, line, path,
                 picture_registry, poly, rect)

PICTURES = {}

PORTAL = [-35, -30, 70, 80]
PORT = [-40, -30, 80, 60]

# The light of each kind of portal: (glow, light, dark).
PORTAL_KINDS = {
    "portal": (MAGIC, MAGIC_LIGHT, "#5B3A8A"),
    "blueportal": (BLUE, "#A8D4FF", BLUE_DARK),
}


picture = picture_registry(PICTURES)


def pillars(g):
    items = [ground_shadow(0, g - 1, 32, 5)]
    for x in (-30, 18):
        items += [rect(x, g - 58, 12, 58, STONE, width=1.8),
                  rect(x + 2, g - 56, 4, 50, STONE_LIGHT, stroke=None, opacity=0.7),
                  line(x, g - 30, x + 12, g - 30, stroke=STONE_DARK, width=1.2)]
    items += [rect(-34, g - 6, 20, 6, STONE_DARK, width=1.4), rect(14, g - 6, 20, 6, STONE_DARK, width=1.4)]
    return items


def whole_arch(g):
    return [path(f"M-30 {g - 58} Q0 {g - 92} 30 {g - 58} L18 {g - 58} Q0 {g - 80} -18 {g - 58} Z", STONE, width=1.8),
            path(f"M-24 {g - 62} Q0 {g - 86} 24 {g - 62}", stroke=STONE_LIGHT, width=1.4),
            rect(-5, g - 86, 10, 10, STONE_DARK, width=1.4)]


def portal_closed(kind):
    glow, light, dark = PORTAL_KINDS[kind]

    def draw(g):
        # The arch has fallen in: half of it lies on the ground, the gap is empty and dark.
        return pillars(g) + [
            ellipse(0, g - 34, 17, 28, "#3A3036", width=1.4, opacity=0.85),
            path(f"M-30 {g - 58} Q-20 {g - 76} -6 {g - 80} L-4 {g - 70} Q-14 {g - 68} -18 {g - 58} Z", STONE, width=1.8),
            rect(8, g - 12, 14, 8, STONE, width=1.4), rect(-4, g - 9, 10, 6, STONE_DARK, width=1.2),
            circle(-9, g - 40, 2.2, dark, stroke=None, opacity=0.8), circle(6, g - 28, 1.8, glow, stroke=None, opacity=0.6)]
    return draw


def portal_open(kind):
    glow, light, dark = PORTAL_KINDS[kind]

    def draw(g):
        swirl = " ".join(f"M0 {g - 34} q{r} -{r} {2 * r} 0 q-{r} {r + 4} -{2 * r + 4} 0" for r in (6, 10, 14))
        return pillars(g) + whole_arch(g) + [
            ellipse(0, g - 34, 18, 30, glow, width=1.6),
            ellipse(-3, g - 40, 12, 20, light, stroke=None, opacity=0.55),
            path(swirl, stroke=WHITE, width=1.6, opacity=0.8),
            ellipse(0, g - 34, 18, 30, "none", stroke=dark, width=1.2),
            circle(-14, g - 66, 2, WHITE, stroke=None), circle(16, g - 20, 1.6, WHITE, stroke=None),
            circle(12, g - 58, 1.4, light, stroke=None)]
    return draw


for portal_kind in PORTAL_KINDS:
    picture(f"Objects/{portal_kind}00", PORTAL)(portal_closed(portal_kind))
    picture(f"Objects/{portal_kind}01", PORTAL)(portal_open(portal_kind))


def shore_water(g):
    # The river begins at the harbour's right edge; a flipped harbour faces left.
    return [rect(8, g - 60, 32, 60, WATER, stroke=None),
            path(f"M8 {g - 60} Q2 {g - 30} 8 {g}", stroke=WATER_DARK, width=1.4),
            path(f"M16 {g - 48} q5 -3 10 0 M22 {g - 14} q5 -3 10 0", stroke=WATER_LIGHT, width=1.4)]


@picture("Objects/port00", PORT)
def port00(g):
    # A building site: bare posts in the water and a stack of planks on the shore.
    items = shore_water(g) + [ground_shadow(-18, g - 4, 18, 4)]
    for x, y in ((14, 42), (28, 42), (14, 18), (28, 18)):
        items += [rect(x - 2, g - y - 10, 5, 16, WOOD_DARK, width=1.3)]
    for i in range(3):
        items += [rect(-34, g - 12 - i * 6, 32, 6, WOOD, width=1.3),
                  line(-32, g - 10 - i * 6, -6, g - 10 - i * 6, stroke=WOOD_LIGHT, width=1.0)]
    return items


@picture("Objects/port01", PORT)
def port01(g):
    # The built pier on its posts, a mooring post, a pennant and a boat tied up alongside.
    items = shore_water(g) + [ground_shadow(-10, g - 4, 26, 4)]
    for x in range(-30, 36, 8):
        items += [rect(x, g - 46, 8, 32, WOOD, width=1.2),
                  line(x + 2, g - 44, x + 2, g - 16, stroke=WOOD_LIGHT, width=1.0)]
    items += [line(-32, g - 46, 36, g - 46, stroke=WOOD_DARK, width=2.4),
              line(-32, g - 14, 36, g - 14, stroke=WOOD_DARK, width=2.4),
              rect(30, g - 14, 5, 12, WOOD_DARK, width=1.2), rect(14, g - 14, 5, 10, WOOD_DARK, width=1.2),
              rect(-26, g - 56, 5, 12, WOOD_DARK, width=1.3),
              line(-24, g - 56, -24, g - 80, width=1.6),
              poly([(-24, g - 80), (-8, g - 76), (-24, g - 71)], RED, width=1.2),
              # the boat
              path(f"M16 {g - 62} L40 {g - 62} L40 {g - 54} Q28 {g - 48} 20 {g - 54} Z", WOOD, width=1.6),
              line(18, g - 59, 39, g - 59, stroke=WOOD_DARK, width=1.0),
              path(f"M16 {g - 58} Q4 {g - 56} -20 {g - 52}", stroke=WOOD_DARK, width=1.0)]
    return items


# --- the grounds of the sample levels: 1024 x 768, one pixel per unit, centred on the origin -------

GRASS_RGB = (125, 176, 90)
GRASS_DARK_RGB = (104, 156, 74)
WATER_RGB = (79, 163, 217)
WATER_LIGHT_RGB = (154, 214, 242)
SHORE_RGB = (198, 170, 112)
CHASM_RGB = (58, 48, 54)
CHASM_EDGE_RGB = (120, 100, 80)


def _grass(draw, width, height):
    draw.rectangle([0, 0, width, height], fill=GRASS_RGB)
    for i in range(260):
        x = (i * 397) % width
        y = (i * 211) % height
        draw.ellipse([x, y, x + 14, y + 6], fill=GRASS_DARK_RGB)


def river_ground(image_module, draw_module, left, right):
    """A river running from top to bottom between world x = left and x = right."""
    width, height = 1024, 768
    image = image_module.new("RGB", (width, height))
    draw = draw_module.Draw(image)
    _grass(draw, width, height)
    cx = width // 2
    draw.rectangle([cx + left - 8, 0, cx + right + 8, height], fill=SHORE_RGB)
    draw.rectangle([cx + left, 0, cx + right, height], fill=WATER_RGB)
    for y in range(20, height, 70):
        draw.arc([cx + left + 14, y, cx + left + 44, y + 12], 200, 340, fill=WATER_LIGHT_RGB, width=3)
        draw.arc([cx + right - 50, y + 35, cx + right - 20, y + 47], 200, 340, fill=WATER_LIGHT_RGB, width=3)
    return image


def chasm_ground(image_module, draw_module, left, right):
    """A deep chasm between world x = left and x = right that no path crosses."""
    width, height = 1024, 768
    image = image_module.new("RGB", (width, height))
    draw = draw_module.Draw(image)
    _grass(draw, width, height)
    cx = width // 2
    points_left = [(cx + left + (12 if (y // 48) % 2 else 0), y) for y in range(0, height + 48, 48)]
    points_right = [(cx + right - (12 if (y // 48) % 2 == 0 else 0), y) for y in range(0, height + 48, 48)]
    draw.polygon(points_left + list(reversed(points_right)), fill=CHASM_RGB, outline=CHASM_EDGE_RGB)
    draw.line(points_left, fill=CHASM_EDGE_RGB, width=5)
    draw.line(points_right, fill=CHASM_EDGE_RGB, width=5)
    return image


def write_grounds(root):
    from PIL import Image, ImageDraw  # only the grounds need Pillow

    grounds = {"Level09": chasm_ground(Image, ImageDraw, -40, 40),
               "Level10": river_ground(Image, ImageDraw, -60, 60)}
    written = []
    for level, image in grounds.items():
        target = root / "data" / "Levels" / level / "LevelBack.jpg"
        target.parent.mkdir(parents=True, exist_ok=True)
        image.save(target, quality=88)
        written.append(target)
    return written


if __name__ == "__main__" and "--grounds" in sys.argv:
    for written_file in write_grounds(Path(__file__).resolve().parents[2]):
        print(written_file)


# --- the task tiles of building them -----------------------------------------------------------------

def _task_tile(picture_name):
    import tasks  # the tiles' frame and sign; imported late, as the tiles import the map pictures

    return tasks.tile(PICTURES[picture_name](), "build")


for built in ("portal01", "blueportal01", "port01"):
    PICTURES[f"Tasks_Icons/task_build_{built}"] = (lambda built=built: _task_tile(f"Objects/{built}"))
