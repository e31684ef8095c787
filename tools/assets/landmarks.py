"""Torches and their fog, the oracle tower, the big portal and the market, one drawing per sprite name."""

import tasks
from svg import (BARK, BARK_DARK, CANVAS, CANVAS_DARK, DARK, FIRE, FIRE_LIGHT, GOLD, GOLD_LIGHT, INK, LEAF,
                 MAGIC, MAGIC_LIGHT, RED, RED_DARK, STONE, STONE_DARK, STONE_LIGHT, WATER_LIGHT, WOOD,
                 WOOD_DARK, WOOD_LIGHT, circle, document, ellipse, ground_shadow, line, path,
                 picture_registry, poly, rect)

PICTURES = {}


picture = picture_registry(PICTURES)

# --- the torch: a post with a fire bowl, cold or burning ------------------------------------------

TORCH = [-20, -20, 40, 70]


def torch_post(g):
    return [ground_shadow(0, g - 1, 16, 4),
            poly([(-12, g), (-5, g - 8), (5, g - 8), (12, g)], STONE, width=1.6),
            rect(-3.5, g - 40, 7, 32, WOOD, width=1.6), rect(-2, g - 38, 2, 28, WOOD_LIGHT, stroke=None),
            path(f"M-13 {g - 44} L13 {g - 44} L9 {g - 36} L-9 {g - 36} Z", STONE_DARK, width=1.6),
            line(-10, g - 42, 10, g - 42, stroke=STONE_LIGHT, width=1.2)]


@picture("Objects/torch00", TORCH)
def torch00(g):
    # cold: split logs laid in the bowl, no flame
    return [*torch_post(g),
            line(-8, g - 46, 6, g - 52, stroke=BARK, width=3.4), line(8, g - 46, -5, g - 53, stroke=BARK_DARK, width=3.4),
            circle(-8, g - 46, 1.6, WOOD_LIGHT, width=0.8)]


@picture("Objects/torch01", TORCH)
def torch01(g):
    flame = f"M-10 {g - 44} C-14 {g - 56} -4 {g - 60} -2 {g - 68} C4 {g - 62} 14 {g - 58} 10 {g - 44} Z"
    core = f"M-5 {g - 44} C-7 {g - 52} -1 {g - 54} 0 {g - 60} C3 {g - 54} 8 {g - 51} 5 {g - 44} Z"
    return [*torch_post(g), path(flame, FIRE, width=1.6), path(core, FIRE_LIGHT, stroke=None),
            circle(8, g - 64, 1.5, FIRE_LIGHT, stroke=None), circle(-9, g - 60, 1.2, FIRE_LIGHT, stroke=None)]


# The light a burning torch throws on the ground around it: rings of warm light, brightest inside.
PICTURES["Objects/torch_light"] = lambda: document(240, 160, [
    ellipse(0, 10, 118, 72, FIRE_LIGHT, stroke=None, opacity=0.14),
    ellipse(0, 10, 90, 55, FIRE_LIGHT, stroke=None, opacity=0.16),
    ellipse(0, 10, 62, 38, FIRE_LIGHT, stroke=None, opacity=0.2),
    ellipse(0, 10, 34, 21, GOLD_LIGHT, stroke=None, opacity=0.25)])

# One cloud of the fog: overlapping puffs, no outline, so neighbouring clouds merge into one bank.
PICTURES["Objects/fog_cloud"] = lambda: document(140, 120, [
    circle(-30, 6, 34, STONE_DARK, stroke=None), circle(24, 10, 36, STONE_DARK, stroke=None),
    circle(-4, -18, 38, STONE_DARK, stroke=None), circle(0, 22, 34, STONE_DARK, stroke=None),
    circle(-14, -26, 18, STONE, stroke=None, opacity=0.35), circle(18, -12, 14, STONE, stroke=None, opacity=0.3),
    circle(6, 30, 22, DARK, stroke=None, opacity=0.25)])

# --- the oracle tower: a marked site, then the tower with its seeing eye ---------------------------

ORACLE = [-40, -30, 80, 130]


@picture("Objects/oracle00", ORACLE)
def oracle00(g):
    blocks = []
    for x, y, w in [(-30, g - 10, 20), (-8, g - 10, 18), (12, g - 10, 18), (-20, g - 20, 18), (0, g - 20, 16)]:
        blocks += [rect(x, y, w, 10, STONE, rx=1.5, width=1.4), rect(x + 2, y + 2, w * 0.4, 2.5, STONE_LIGHT, stroke=None)]
    return [ground_shadow(0, g - 1, 38, 6), ellipse(0, g - 2, 36, 6, STONE_DARK, width=1.4),
            *blocks,
            # a builder's pole with a pennant marks the site
            line(26, g, 26, g - 48, stroke=WOOD_DARK, width=2.4),
            poly([(26, g - 48), (40, g - 44), (26, g - 40)], MAGIC, width=1.2)]


@picture("Objects/oracle01", ORACLE)
def oracle01(g):
    top = g - 108
    return [ground_shadow(0, g - 1, 36, 6),
            poly([(-26, g), (-18, top + 24), (18, top + 24), (26, g)], STONE),
            poly([(4, top + 24), (18, top + 24), (26, g), (8, g)], STONE_DARK, stroke=None, opacity=0.45),
            poly([(-22, g - 20), (-18, top + 30), (-10, top + 30), (-14, g - 20)], STONE_LIGHT, stroke=None, opacity=0.7),
            poly([(-26, g), (-18, top + 24), (18, top + 24), (26, g)], "none"),
            *[line(-24 + i * 1.5, g - 22 - i * 18, 24 - i * 1.5, g - 22 - i * 18, stroke=STONE_DARK, width=1.2)
              for i in range(4)],
            rect(-8, g - 22, 16, 22, DARK, rx=8, width=1.6),
            # the crown and the seeing eye
            rect(-24, top + 14, 48, 10, STONE_LIGHT, width=1.6),
            poly([(-22, top + 14), (0, top - 6), (22, top + 14)], MAGIC),
            ellipse(0, top + 40, 11, 7, CANVAS, width=1.4), circle(0, top + 40, 4.5, MAGIC, width=1.2),
            circle(-1.5, top + 38.5, 1.5, MAGIC_LIGHT, stroke=None)]


# --- the big portal: a broken ring of standing stones, then the arch with its swirl ----------------

BIG_PORTAL = [-55, -30, 110, 120]


def standing_stone(x, g, h, lean=0.0):
    return [poly([(x - 8, g), (x - 7 + lean, g - h), (x + 7 + lean, g - h - 2), (x + 8, g)], STONE, width=1.6),
            poly([(x - 6, g - 4), (x - 5 + lean, g - h + 4), (x - 1 + lean, g - h + 3), (x - 2, g - 4)], STONE_LIGHT,
                 stroke=None, opacity=0.8)]


@picture("Objects/bigportal00", BIG_PORTAL)
def bigportal00(g):
    return [ground_shadow(0, g - 1, 52, 7), ellipse(0, g - 3, 48, 8, STONE_DARK, width=1.4, opacity=0.8),
            *standing_stone(-38, g, 46, -2), *standing_stone(38, g, 40, 3), *standing_stone(-14, g, 18),
            rect(4, g - 10, 22, 9, STONE, rx=2, width=1.4), rect(-4, g - 6, 10, 6, STONE_DARK, rx=1.5, width=1.2)]


@picture("Objects/bigportal01", BIG_PORTAL)
def bigportal01(g):
    arch = f"M-46 {g} L-46 {g - 56} Q-46 {g - 100} 0 {g - 100} Q46 {g - 100} 46 {g - 56} L46 {g} L30 {g} " \
           f"L30 {g - 56} Q30 {g - 84} 0 {g - 84} Q-30 {g - 84} -30 {g - 56} L-30 {g} Z"
    inside = f"M-30 {g} L-30 {g - 56} Q-30 {g - 84} 0 {g - 84} Q30 {g - 84} 30 {g - 56} L30 {g} Z"
    swirl = f"M0 {g - 44} m-18 0 a18 22 0 1 0 36 0 a12 15 0 1 0 -24 0 a6 8 0 1 0 12 0"
    return [ground_shadow(0, g - 1, 54, 7), path(inside, MAGIC, width=1.6),
            path(inside, MAGIC_LIGHT, stroke=None, opacity=0.3),
            path(swirl, stroke=MAGIC_LIGHT, width=2.4),
            path(arch, STONE),
            path(f"M-44 {g - 4} L-44 {g - 56} Q-44 {g - 96} -4 {g - 98}", stroke=STONE_LIGHT, width=2.2),
            *[rect(x - 6, g - 106, 12, 10, STONE_DARK, rx=2, width=1.4) for x in (-20, 0, 20)],
            circle(0, g - 92, 4, WATER_LIGHT, width=1.2)]


# --- the market: a stall with a striped awning and its goods ----------------------------------------

MARKET = [-55, -30, 110, 90]


@picture("Objects/market_place02", MARKET)
def market_place02(g):
    stripes = []
    for i in range(6):
        x = -48 + i * 16
        stripes.append(poly([(x, g - 62), (x + 16, g - 62), (x + 16, g - 52), (x, g - 52)],
                            RED if i % 2 == 0 else CANVAS, width=1.4))
        stripes.append(path(f"M{x} {g - 52} Q{x + 8} {g - 44} {x + 16} {g - 52}", RED if i % 2 == 0 else CANVAS,
                            width=1.4))
    sacks = [ellipse(x, g - 24, 7, 6, CANVAS_DARK, width=1.3) for x in (-30, -16)]
    return [ground_shadow(0, g - 1, 52, 7),
            line(-44, g, -44, g - 62, stroke=WOOD_DARK, width=3), line(44, g, 44, g - 62, stroke=WOOD_DARK, width=3),
            rect(-40, g - 18, 80, 18, WOOD, width=1.6), rect(-38, g - 16, 30, 3, WOOD_LIGHT, stroke=None),
            line(-40, g - 9, 40, g - 9, stroke=WOOD_DARK, width=1.2),
            *sacks, circle(-30, g - 29, 3, FIRE_LIGHT, width=0.9),
            # a heap of gold on the counter and a basket of food
            *[circle(x, y, 3.6, GOLD, width=1) for x, y in [(4, g - 21), (11, g - 21), (7.5, g - 26)]],
            circle(6.5, g - 27, 1.2, GOLD_LIGHT, stroke=None),
            path(f"M20 {g - 18} L22 {g - 28} L38 {g - 28} L36 {g - 18} Z", BARK, width=1.3),
            circle(25, g - 30, 3.2, RED, width=1), circle(32, g - 30, 3.2, LEAF, width=1),
            circle(29, g - 33, 3, RED_DARK, width=1),
            *stripes, line(-48, g - 62, 48, g - 62, stroke=INK, width=1.6)]


# --- their task icons, in the task panel's tile ------------------------------------------------------

TASKS = {
    "task_build_torch01": "Objects/torch01",
    "task_build_oracle01": "Objects/oracle01",
    "task_build_bigportal01": "Objects/bigportal01",
}
for _task, _picture in TASKS.items():
    PICTURES[f"Tasks_Icons/{_task}"] = (lambda picture=_picture: tasks.tile(PICTURES[picture](), "build"))
