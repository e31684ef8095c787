"""The map objects of a level, one drawing per sprite name a template shows.

Each drawing is sized from its template's hit rectangle (box_for): the ground line of a standing
object is the bottom edge of its hit rectangle, so work points, hits and pictures agree.
"""

from svg import (BARK, BARK_DARK, BERRY, BLUE, CANVAS, CANVAS_DARK, CREAM, DARK, FIRE, FIRE_LIGHT, GOLD,
                 GOLD_LIGHT, GRASS, GREY, INK, LEAF, LEAF_DARK, LEAF_LIGHT, MAGIC, MAGIC_LIGHT, RED,
                 RED_DARK, ROOF, ROOF_DARK, SOIL, SOIL_DARK, STONE, STONE_DARK, STONE_LIGHT, WATER,
                 WATER_DARK, WATER_LIGHT, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, box_for, circle, document,
                 ellipse, ground_shadow, line, path, picture_registry, poly, rect)

PICTURES = {}


picture = picture_registry(PICTURES)


# --- camps: a tent, a bigger tent, a wooden lodge -------------------------------------------------

CAMP = [-50, -30, 100, 90]


def pennant(x, top, colour, length=12):
    return [line(x, top + 16, x, top, width=1.6),
            poly([(x, top), (x + length, top + 3), (x, top + 6)], colour, width=1.2)]


@picture("tent01", CAMP)
def tent01(g):
    return [ground_shadow(0, g - 1, 46, 6),
            poly([(-40, g), (0, g - 52), (40, g)], CANVAS),
            poly([(0, g - 52), (40, g), (4, g)], CANVAS_DARK, stroke=None),
            poly([(-40, g), (0, g - 52), (40, g)], "none"),
            poly([(-11, g), (0, g - 26), (11, g)], DARK),
            line(0, g - 52, 0, g - 58, width=2.2),
            line(-40, g, -48, g + 1, width=1.2), line(40, g, 48, g + 1, width=1.2),
            # a log seat beside the door
            rect(18, g - 6, 18, 6, WOOD, rx=3, width=1.4)]


@picture("tent02", CAMP)
def tent02(g):
    stripes = []
    for i, x in enumerate(range(-44, 44, 11)):
        if i % 2 == 0:
            stripes.append(poly([(x, g), (x + 11, g), (x + 11 * 0.55, g - 46), (x * 0.55, g - 46)], RED, stroke=None,
                                opacity=0.85))
    return [ground_shadow(0, g - 1, 50, 7),
            poly([(-46, g), (-26, g - 46), (26, g - 46), (46, g)], CANVAS),
            *stripes,
            poly([(-26, g - 46), (0, g - 62), (26, g - 46)], RED, width=1.6),
            poly([(-46, g), (-26, g - 46), (26, g - 46), (46, g)], "none"),
            poly([(8, g - 46), (26, g - 46), (46, g), (20, g)], CANVAS_DARK, stroke=None, opacity=0.55),
            path(f"M-12 {g} L-12 {g - 18} Q0 {g - 30} 12 {g - 18} L12 {g} Z", DARK),
            *pennant(0, g - 76, BLUE, 14),
            rect(-40, g - 8, 10, 8, WOOD, width=1.2), rect(30, g - 8, 10, 8, WOOD, width=1.2)]


@picture("tent03", CAMP)
def tent03(g):
    logs = [line(-38, y, 38, y, stroke=WOOD_DARK, width=1.0) for y in range(int(g - 30), int(g), 6)]
    return [ground_shadow(0, g - 1, 50, 7),
            rect(-38, g - 34, 76, 34, WOOD),
            rect(8, g - 34, 30, 34, WOOD_DARK, stroke=None, opacity=0.35),
            *logs,
            rect(-38, g - 34, 76, 34, "none"),
            poly([(-48, g - 30), (0, g - 60), (48, g - 30)], ROOF),
            poly([(0, g - 60), (48, g - 30), (0, g - 30)], ROOF_DARK, stroke=None, opacity=0.5),
            poly([(-48, g - 30), (0, g - 60), (48, g - 30)], "none"),
            rect(-9, g - 22, 18, 22, DARK, width=1.6),
            rect(-30, g - 24, 11, 10, GOLD_LIGHT, width=1.4), rect(19, g - 24, 11, 10, GOLD_LIGHT, width=1.4),
            *pennant(-30, g - 70, BLUE, 14), *pennant(30, g - 70, RED, 14)]


# --- trees, bushes and plants -----------------------------------------------------------------------

def crown(cx, cy, r, colour=LEAF, light=LEAF_LIGHT, dark=LEAF_DARK):
    """A round leafy crown lit from the top left."""
    return [circle(cx, cy, r, colour),
            circle(cx + r * 0.3, cy + r * 0.3, r * 0.55, dark, stroke=None, opacity=0.45),
            circle(cx - r * 0.35, cy - r * 0.35, r * 0.4, light, stroke=None, opacity=0.85)]


@picture("tree01", [-30, -50, 60, 110])
def tree01(g):
    return [ground_shadow(0, g - 2, 22, 5),
            path(f"M-6 {g} L-4 {g - 40} L4 {g - 40} L6 {g} Z", BARK),
            line(2, g - 4, 2, g - 30, stroke=BARK_DARK, width=1.2),
            *crown(-12, g - 52, 16), *crown(12, g - 56, 16), *crown(0, g - 80, 20),
            # a notch cut in the trunk: a tree to fell
            poly([(-6, g - 12), (0, g - 9), (-5, g - 6)], WOOD_LIGHT, width=1.0)]


@picture("apple_tree", [-40, -40, 80, 80])
def apple_tree(g):
    apples = [circle(x, y, 3.6, RED, width=1.0) for x, y in
              [(-18, g - 44), (-4, g - 56), (12, g - 46), (20, g - 60), (-14, g - 64), (4, g - 38)]]
    return [ground_shadow(0, g - 2, 26, 5),
            path(f"M-6 {g} L-4 {g - 28} L4 {g - 28} L6 {g} Z", BARK),
            *crown(-14, g - 46, 18), *crown(14, g - 48, 18), *crown(0, g - 60, 20), *apples]


@picture("bare_tree", [-40, -40, 80, 80])
def bare_tree(g):
    return [ground_shadow(0, g - 2, 22, 5),
            path(f"M-6 {g} L-4 {g - 30} L4 {g - 30} L6 {g} Z", BARK),
            path(f"M0 {g - 28} L-18 {g - 52} M-10 {g - 41} L-24 {g - 44} M0 {g - 28} L16 {g - 58} "
                 f"M9 {g - 42} L24 {g - 46} M2 {g - 30} L2 {g - 66}", stroke=BARK_DARK, width=3.2),
            *[ellipse(x, y, 5, 3, LEAF, width=1.0) for x, y in [(-18, g - 54), (16, g - 60), (2, g - 68), (24, g - 47)]]]


@picture("berry01", [-25, -20, 50, 45])
def berry01(g):
    berries = [circle(x, y, 3.2, BERRY, width=1.0) for x, y in
               [(-12, g - 18), (-3, g - 30), (8, g - 20), (14, g - 30), (0, g - 12), (-14, g - 30)]]
    return [ground_shadow(0, g - 1, 22, 4), *crown(-9, g - 18, 13), *crown(9, g - 18, 13), *crown(0, g - 28, 14),
            *berries, *[circle(x - 1, y - 1, 1, WHITE, stroke=None) for x, y in [(-12, g - 18), (8, g - 20)]]]


@picture("thorns01", [-35, -25, 70, 55])
def thorns01(g):
    vines = []
    for i, (x0, x1, h) in enumerate([(-30, 6, 34), (-8, 30, 40), (-22, 22, 24), (-34, -4, 18), (4, 32, 20)]):
        vines.append(path(f"M{x0} {g} Q{(x0 + x1) / 2} {g - h * 2} {x1} {g}", stroke=LEAF_DARK, width=3.4))
    spikes = []
    for x, y in [(-20, g - 26), (-6, g - 36), (10, g - 34), (20, g - 24), (-26, g - 12), (26, g - 12), (0, g - 22),
                 (-12, g - 16), (14, g - 14)]:
        spikes.append(poly([(x - 3, y), (x, y - 6), (x + 3, y)], "#A15C8C", width=1.0))
    return [ground_shadow(0, g - 1, 32, 5), *vines, *spikes]


@picture("bush_seed", [-30, -20, 60, 50])
def bush_seed(g):
    return [ground_shadow(0, g - 1, 22, 4),
            path(f"M-22 {g} Q0 {g - 16} 22 {g} Z", SOIL),
            path(f"M-10 {g - 4} Q-2 {g - 10} 8 {g - 5}", stroke=SOIL_DARK, width=1.2),
            line(0, g - 8, 0, g - 18, stroke=LEAF_DARK, width=1.8),
            ellipse(-4, g - 18, 4, 2.4, LEAF_LIGHT, width=1.0), ellipse(4, g - 20, 4, 2.4, LEAF_LIGHT, width=1.0)]


def leafy_bush(g):
    return [ground_shadow(0, g - 1, 26, 5), *crown(-12, g - 16, 14), *crown(12, g - 16, 14), *crown(0, g - 28, 16)]


@picture("bush_green", [-30, -20, 60, 50])
def bush_green(g):
    return leafy_bush(g)


@picture("bush_ripe", [-30, -20, 60, 50])
def bush_ripe(g):
    fruit = []
    for x, y in [(-14, g - 16), (-2, g - 34), (12, g - 20), (4, g - 12), (-8, g - 28), (16, g - 32)]:
        fruit += [circle(x, y, 4.2, "#5B4BB5", width=1.1), circle(x - 1.3, y - 1.3, 1.3, "#A99CF2", stroke=None)]
    return leafy_bush(g) + fruit


@picture("lotus", [-33, -20, 65, 40])
def lotus(g):
    petals = [path(f"M0 {g - 10} Q{dx * 1.4} {g - 22} {dx * 0.4} {g - 30} Q{dx * 0.1} {g - 20} 0 {g - 10} Z",
                   "#F29BC0", width=1.2) for dx in (-10, -5, 5, 10)]
    return [ellipse(0, g - 8, 30, 10, WATER, width=1.4), ellipse(-6, g - 10, 14, 3, WATER_LIGHT, stroke=None),
            ellipse(0, g - 9, 20, 6, LEAF, width=1.4),
            *petals, path(f"M0 {g - 10} Q-4 {g - 26} 0 {g - 34} Q4 {g - 26} 0 {g - 10} Z", "#F7C2DA", width=1.2),
            circle(0, g - 16, 2.6, GOLD, width=0.8)]


def pond(g, w):
    return [ellipse(0, g - 12, w, 11, WATER, width=1.4), ellipse(-w * 0.35, g - 15, w * 0.35, 3, WATER_LIGHT,
                                                                 stroke=None)]


def lily_pads(g):
    return [path(f"M{x} {y} m-{r} 0 a{r} {r * 0.55} 0 1 0 {2 * r} 0 L{x} {y} Z", LEAF, width=1.2)
            for x, y, r in [(-22, g - 12, 10), (4, g - 8, 11), (24, g - 14, 9)]]


@picture("water_lily", [-43, -20, 85, 40])
def water_lily(g):
    flower = [path(f"M4 {g - 10} Q{4 + dx} {g - 22} {4 + dx * 0.3} {g - 26} Q{4 + dx * 0.05} {g - 18} 4 {g - 10} Z",
                   WHITE, width=1.1) for dx in (-8, -4, 4, 8)]
    return pond(g, 40) + lily_pads(g) + flower + [circle(4, g - 14, 2.2, GOLD, width=0.8)]


@picture("lily_picked", [-43, -20, 85, 40])
def lily_picked(g):
    return pond(g, 40) + lily_pads(g)


@picture("oasis", [-35, -23, 70, 45])
def oasis(g):
    fronds = [path(f"M18 {g - 36} Q{18 + dx} {g - 44 + dy} {18 + dx * 1.6} {g - 30 + dy}", stroke=LEAF_DARK, width=3.2)
              for dx, dy in [(-10, -2), (10, -2), (-8, 6), (9, 6)]]
    return [ellipse(0, g - 2, 34, 6, "#E8D08C", stroke=None),
            ellipse(-6, g - 8, 26, 9, WATER, width=1.4), ellipse(-12, g - 10, 10, 2.6, WATER_LIGHT, stroke=None),
            path(f"M16 {g - 4} Q14 {g - 20} 18 {g - 36}", stroke=BARK, width=3.4), *fronds]


# --- stone, ore and ground -----------------------------------------------------------------------

@picture("rock01", [-35, -30, 70, 65])
def rock01(g):
    outline = [(-32, g), (-30, g - 22), (-16, g - 40), (4, g - 44), (22, g - 34), (32, g - 14), (30, g)]
    return [ground_shadow(0, g - 1, 34, 6),
            poly(outline, STONE),
            poly([(-28, g - 22), (-16, g - 38), (2, g - 42), (-6, g - 26)], STONE_LIGHT, stroke=None),
            poly([(8, g - 20), (22, g - 32), (30, g - 14), (28, g), (6, g)], STONE_DARK, stroke=None, opacity=0.55),
            poly(outline, "none"),
            path(f"M-4 {g - 26} L2 {g - 16} L-2 {g - 8} M2 {g - 16} L12 {g - 12}", stroke=INK, width=1.3)]


@picture("stones01", [-35, -25, 70, 55])
def stones01(g):
    blocks = []
    for x, y, w, h in [(-30, g - 14, 22, 14), (-6, g - 14, 22, 14), (18, g - 14, 14, 14), (-20, g - 28, 22, 14),
                       (4, g - 28, 20, 14), (-8, g - 42, 20, 14)]:
        blocks += [rect(x, y, w, h, STONE, rx=2, width=1.5),
                   rect(x + 2, y + 2, w * 0.45, 3, STONE_LIGHT, stroke=None, rx=1.5)]
    return [ground_shadow(0, g - 1, 34, 5), *blocks,
            # a chisel lying by the pile: cut stone to take
            line(22, g - 20, 32, g - 30, stroke=WOOD_DARK, width=2.2)]


@picture("Objects/gold01", [-27.5, -22.5, 55, 45])
def gold01(g):
    outline = [(-25, g), (-22, g - 20), (-6, g - 34), (12, g - 30), (24, g - 14), (25, g)]
    nuggets = []
    for x, y, r in [(-12, g - 16, 5), (4, g - 22, 6), (14, g - 10, 4.5), (-2, g - 8, 4)]:
        nuggets += [poly([(x - r, y), (x - r * 0.3, y - r), (x + r, y - r * 0.4), (x + r * 0.6, y + r * 0.7),
                          (x - r * 0.5, y + r * 0.6)], GOLD, width=1.1),
                    circle(x - r * 0.3, y - r * 0.3, r * 0.28, GOLD_LIGHT, stroke=None)]
    return [ground_shadow(0, g - 1, 26, 5), poly(outline, "#6B6258"),
            poly([(-22, g - 20), (-6, g - 34), (-4, g - 20)], "#8E857A", stroke=None), poly(outline, "none"),
            *nuggets, *sparkle(16, g - 30, 4)]


def sparkle(x, y, r, colour=WHITE):
    return [path(f"M{x} {y - r} L{x + r * 0.25} {y - r * 0.25} L{x + r} {y} L{x + r * 0.25} {y + r * 0.25} "
                 f"L{x} {y + r} L{x - r * 0.25} {y + r * 0.25} L{x - r} {y} L{x - r * 0.25} {y - r * 0.25} Z",
                 colour, stroke=None)]


@picture("dig_site", [-40, -23, 80, 45])
def dig_site(g):
    return [ground_shadow(0, g - 1, 36, 5),
            path(f"M-34 {g} Q-10 {g - 26} 12 {g - 16} Q26 {g - 10} 34 {g} Z", SOIL),
            path(f"M-20 {g - 8} Q-8 {g - 16} 4 {g - 12}", stroke=SOIL_DARK, width=1.3),
            # stakes and a rope round the dig
            line(-32, g, -32, g - 18, stroke=WOOD_DARK, width=2.2), line(32, g, 32, g - 18, stroke=WOOD_DARK, width=2.2),
            path(f"M-32 {g - 16} Q0 {g - 8} 32 {g - 16}", stroke=RED, width=1.2),
            # a shovel stuck in the heap
            line(4, g - 14, 14, g - 38, stroke=WOOD, width=2.4),
            poly([(0, g - 14), (8, g - 11), (6, g - 4), (-2, g - 8)], STONE_LIGHT, width=1.2)]


@picture("meteorite", [-38, -23, 75, 45])
def meteorite(g):
    return [ellipse(0, g - 6, 34, 8, SOIL_DARK, width=1.4),
            poly([(-20, g - 6), (-16, g - 24), (0, g - 32), (18, g - 24), (22, g - 6)], "#4A3F4F"),
            poly([(-16, g - 22), (0, g - 30), (-2, g - 18)], "#6E6178", stroke=None),
            path(f"M-8 {g - 20} L-2 {g - 12} L6 {g - 16} M-2 {g - 12} L-4 {g - 6}", stroke=FIRE, width=1.8),
            path(f"M10 {g - 24} L8 {g - 14}", stroke=FIRE_LIGHT, width=1.4),
            *sparkle(-24, g - 28, 4, FIRE_LIGHT), *sparkle(26, g - 30, 3, FIRE_LIGHT)]


@picture("crater", [-38, -23, 75, 45])
def crater(g):
    return [ellipse(0, g - 8, 34, 10, SOIL, width=1.4), ellipse(2, g - 7, 24, 6, SOIL_DARK, stroke=None),
            *[circle(x, y, 2.6, STONE, width=0.9) for x, y in [(-30, g - 16), (28, g - 2), (30, g - 16)]]]


@picture("moon_stone", [-38, -23, 75, 45])
def moon_stone(g):
    return [ground_shadow(0, g - 1, 30, 5),
            path(f"M-26 {g} Q-28 {g - 30} 0 {g - 36} Q28 {g - 30} 26 {g} Z", "#C9D3E8"),
            path(f"M-22 {g - 6} Q-22 {g - 28} -2 {g - 32} Q-14 {g - 22} -14 {g - 6} Z", "#E6ECF8", stroke=None),
            circle(0, g - 16, 11, "#FFF3B0", stroke=None, opacity=0.45),
            path(f"M2 {g - 26} A10 10 0 1 0 2 {g - 6} A7 7 0 1 1 2 {g - 26} Z", "#FFF3B0", width=1.2),
            *sparkle(-20, g - 32, 3.5), *sparkle(22, g - 28, 3)]


# --- water crossings, gates, switches ---------------------------------------------------------

BRIDGE = [-45, -25, 90, 50]


def river(g):
    return [rect(-45, g - 40, 90, 30, WATER, stroke=None), path(f"M-45 {g - 40} L45 {g - 40} M-45 {g - 10} L45 {g - 10}",
                                                                stroke=WATER_DARK, width=1.4),
            path(f"M-36 {g - 30} q6 -3 12 0 M14 {g - 20} q6 -3 12 0", stroke=WATER_LIGHT, width=1.4)]


def planks(g, gap):
    items = []
    for x in range(-40, 40, 8):
        if gap and -14 <= x < 10:
            continue
        items.append(rect(x, g - 44, 8, 38, WOOD, width=1.2))
        items.append(line(x + 2, g - 42, x + 2, g - 8, stroke=WOOD_LIGHT, width=1.0))
    return items


@picture("bridge_whole", BRIDGE)
def bridge_whole(g):
    return river(g) + planks(g, False) + [line(-42, g - 46, 42, g - 46, stroke=WOOD_DARK, width=3),
                                          line(-42, g - 4, 42, g - 4, stroke=WOOD_DARK, width=3)]


@picture("bridge_broken", BRIDGE)
def bridge_broken(g):
    return river(g) + planks(g, True) + [
        line(-42, g - 46, -14, g - 46, stroke=WOOD_DARK, width=3), line(10, g - 46, 42, g - 46, stroke=WOOD_DARK, width=3),
        line(-42, g - 4, -16, g - 4, stroke=WOOD_DARK, width=3), line(12, g - 4, 42, g - 4, stroke=WOOD_DARK, width=3),
        # a broken plank hanging into the water
        poly([(-14, g - 40), (-8, g - 38), (-12, g - 16), (-17, g - 18)], WOOD, width=1.2)]


GATE = [-25, -45, 50, 90]


def posts(g):
    return [rect(-24, g - 80, 8, 80, WOOD_DARK, width=1.6), rect(16, g - 80, 8, 80, WOOD_DARK, width=1.6),
            poly([(-24, g - 80), (-20, g - 86), (-16, g - 80)], WOOD_DARK, width=1.4),
            poly([(16, g - 80), (20, g - 86), (24, g - 80)], WOOD_DARK, width=1.4)]


@picture("gate_closed", GATE)
def gate_closed(g):
    boards = [rect(x, g - 70, 8, 70, WOOD, width=1.2) for x in range(-16, 16, 8)]
    return [ground_shadow(0, g - 1, 26, 4), *posts(g), *boards,
            line(-16, g - 56, 16, g - 56, stroke=WOOD_DARK, width=3), line(-16, g - 18, 16, g - 18, stroke=WOOD_DARK, width=3),
            rect(-5, g - 44, 10, 12, GOLD, width=1.3), circle(0, g - 40, 1.8, DARK, stroke=None),
            rect(-0.8, g - 40, 1.6, 5, DARK, stroke=None)]


@picture("gate_open", GATE)
def gate_open(g):
    return [ground_shadow(0, g - 1, 26, 4), *posts(g),
            poly([(-16, g - 70), (-8, g - 66), (-8, g - 4), (-16, g)], WOOD, width=1.2),
            poly([(16, g - 70), (8, g - 66), (8, g - 4), (16, g)], WOOD, width=1.2),
            path(f"M-8 {g} L-6 {g - 10} L6 {g - 10} L8 {g}", GRASS, stroke=None, opacity=0.6)]


def stone_arch(g):
    return [ground_shadow(0, g - 1, 26, 4),
            path(f"M-24 {g} L-24 {g - 64} Q0 {g - 90} 24 {g - 64} L24 {g} L16 {g} L16 {g - 60} Q0 {g - 78} -16 {g - 60} "
                 f"L-16 {g} Z", STONE),
            path(f"M-24 {g - 62} Q-12 {g - 82} 0 {g - 84}", stroke=STONE_LIGHT, width=2.2),
            *[line(-24, y, -16, y, stroke=STONE_DARK, width=1.0) for y in range(int(g - 50), int(g), 12)],
            *[line(16, y, 24, y, stroke=STONE_DARK, width=1.0) for y in range(int(g - 44), int(g), 12)]]


def portcullis(top, bottom):
    bars = [line(x, top, x, bottom, stroke="#4A4A52", width=2.2) for x in range(-12, 13, 6)]
    rails = [line(-15, y, 15, y, stroke="#4A4A52", width=2.0) for y in range(int(top) + 4, int(bottom), 10)]
    spikes = [poly([(x - 2, bottom), (x, bottom + 4), (x + 2, bottom)], "#4A4A52", stroke=None) for x in range(-12, 13, 6)]
    return bars + rails + spikes


@picture("buttongate_closed", GATE)
def buttongate_closed(g):
    return [path(f"M-16 {g} L-16 {g - 60} Q0 {g - 78} 16 {g - 60} L16 {g} Z", DARK, stroke=None)] + stone_arch(g) + \
        portcullis(g - 68, g - 4)


@picture("buttongate_open", GATE)
def buttongate_open(g):
    return [path(f"M-16 {g} L-16 {g - 60} Q0 {g - 78} 16 {g - 60} L16 {g} Z", "#5C7A48", stroke=None)] + \
        stone_arch(g) + portcullis(g - 70, g - 58)


@picture("fire_gate", [-28, -40, 55, 80])
def fire_gate(g):
    flames = [path(f"M{x - 7} {g} Q{x - 8} {g - h * 0.6} {x} {g - h} Q{x + 8} {g - h * 0.6} {x + 7} {g} Z", FIRE, width=1.3)
              for x, h in [(-9, 46), (0, 58), (9, 44)]]
    cores = [path(f"M{x - 4} {g} Q{x - 4} {g - h * 0.4} {x} {g - h * 0.6} Q{x + 4} {g - h * 0.4} {x + 4} {g} Z",
                  FIRE_LIGHT, stroke=None) for x, h in [(-9, 46), (0, 58), (9, 44)]]
    return [path(f"M-16 {g} L-16 {g - 56} Q0 {g - 72} 16 {g - 56} L16 {g} Z", DARK, stroke=None)] + flames + cores + \
        [path(f"M-26 {g} L-26 {g - 58} Q0 {g - 86} 26 {g - 58} L26 {g} L17 {g} L17 {g - 54} Q0 {g - 72} -17 {g - 54} "
              f"L-17 {g} Z", "#7A6B66"),
         path(f"M-26 {g - 56} Q-12 {g - 78} 0 {g - 80}", stroke="#A89890", width=2.2)]


@picture("fire_gate_out", [-28, -40, 55, 80])
def fire_gate_out(g):
    # The fire is out: the way through the arch is open, only soot and a last wisp of smoke remain.
    smoke = [path(f"M{x} {g - 8} Q{x - 6} {g - 24} {x + 2} {g - 36} Q{x + 8} {g - 46} {x + 2} {g - 58}",
                  stroke="#9A948F", width=2.4) for x in (-6, 6)]
    return [path(f"M-16 {g} L-16 {g - 56} Q0 {g - 72} 16 {g - 56} L16 {g} Z", "#5C7A48", stroke=None),
            ellipse(0, g - 3, 13, 3, "#3A3430", stroke=None)] + smoke + \
        [path(f"M-26 {g} L-26 {g - 58} Q0 {g - 86} 26 {g - 58} L26 {g} L17 {g} L17 {g - 54} Q0 {g - 72} -17 {g - 54} "
              f"L-17 {g} Z", "#5E524E"),
         path(f"M-26 {g - 56} Q-12 {g - 78} 0 {g - 80}", stroke="#8A7C76", width=2.2)]


@picture("button_up", [-22, -15, 44, 30])
def button_up(g):
    return [rect(-20, g - 12, 40, 12, STONE, rx=3), rect(-18, g - 11, 16, 3, STONE_LIGHT, stroke=None, rx=1.5),
            ellipse(0, g - 14, 9, 4, RED_DARK, width=1.4), rect(-9, g - 22, 18, 8, RED, width=1.4),
            ellipse(0, g - 22, 9, 4, RED, width=1.4), ellipse(-3, g - 23, 4, 1.5, "#F08A80", stroke=None)]


@picture("button_down", [-22, -15, 44, 30])
def button_down(g):
    return [rect(-20, g - 12, 40, 12, STONE, rx=3), rect(-18, g - 11, 16, 3, STONE_LIGHT, stroke=None, rx=1.5),
            ellipse(0, g - 13, 9, 3.4, RED_DARK, width=1.4),
            path(f"M-14 {g - 20} l-4 -4 M14 {g - 20} l4 -4 M0 {g - 22} l0 -5", stroke=GOLD, width=1.6)]


@picture("key01", [-20, -15, 40, 30])
def key01(g):
    y = g - 15
    return [circle(-10, y, 8, GOLD, width=1.6), circle(-10, y, 3.4, "#6B4A12", width=1.2),
            rect(-3, y - 2.5, 22, 5, GOLD, width=1.5), rect(10, y + 2, 3, 5, GOLD, width=1.2),
            rect(15, y + 2, 3, 6, GOLD, width=1.2), circle(-13, y - 4, 1.8, GOLD_LIGHT, stroke=None),
            *sparkle(16, y - 9, 3)]


@picture("chest", [-40, -23, 80, 45])
def chest(g):
    return [ground_shadow(0, g - 1, 30, 4),
            rect(-26, g - 22, 52, 22, WOOD, width=1.8),
            path(f"M-26 {g - 22} Q0 {g - 40} 26 {g - 22} Z", WOOD_LIGHT, width=1.8),
            rect(-20, g - 37, 4, 37, GOLD, width=1.1, rx=1), rect(16, g - 37, 4, 37, GOLD, width=1.1, rx=1),
            rect(-5, g - 26, 10, 10, GOLD, width=1.3), circle(0, g - 21, 1.6, DARK, stroke=None)]


@picture("open_chest", [-40, -23, 80, 45])
def open_chest(g):
    coins = [circle(x, g - 24, 4, GOLD, width=1.0) for x in (-14, -5, 4, 13)]
    return [ground_shadow(0, g - 1, 30, 4),
            poly([(-26, g - 24), (-30, g - 42), (30, g - 42), (26, g - 24)], WOOD_DARK, width=1.8),
            *coins, circle(-9, g - 28, 4, GOLD, width=1.0), circle(8, g - 28, 4, GOLD, width=1.0),
            rect(-26, g - 22, 52, 22, WOOD, width=1.8),
            rect(-20, g - 22, 4, 22, GOLD, width=1.1, rx=1), rect(16, g - 22, 4, 22, GOLD, width=1.1, rx=1),
            *sparkle(-20, g - 36, 4), *sparkle(18, g - 38, 3.5)]


# --- shrines ----------------------------------------------------------------------------------------

@picture("altar_off", [-35, -30, 70, 70])
def altar_off(g):
    return altar_base(g) + [ellipse(0, g - 36, 12, 4, STONE_DARK, width=1.4)]


@picture("altar_on", [-35, -30, 70, 70])
def altar_on(g):
    return altar_base(g) + [
        circle(0, g - 48, 14, MAGIC_LIGHT, stroke=None, opacity=0.5),
        poly([(0, g - 62), (8, g - 46), (0, g - 36), (-8, g - 46)], MAGIC, width=1.5),
        poly([(0, g - 62), (-8, g - 46), (0, g - 44)], MAGIC_LIGHT, stroke=None),
        path(f"M-12 {g - 20} l6 0 M6 {g - 20} l6 0 M-3 {g - 14} l6 0", stroke=MAGIC_LIGHT, width=2.0)]


def altar_base(g):
    return [ground_shadow(0, g - 1, 32, 5),
            rect(-30, g - 8, 60, 8, STONE_DARK, rx=1.5),
            rect(-22, g - 32, 44, 24, STONE),
            rect(-20, g - 30, 14, 20, STONE_LIGHT, stroke=None, opacity=0.7),
            rect(-26, g - 38, 52, 7, STONE_LIGHT, rx=1.5)]


def sign_icon(name, size, items):
    PICTURES[name] = lambda: document(size, size, items)


sign_icon("altar_sign", 22, [
    rect(-8, -10, 16, 2.6, WOOD, width=1.1), rect(-8, 7.4, 16, 2.6, WOOD, width=1.1),
    path("M-6 -7.4 L6 -7.4 L0.8 0 L6 7.4 L-6 7.4 L-0.8 0 Z", CREAM, width=1.2),
    path("M-3 5.6 L3 5.6 L0 2 Z", GOLD, stroke=None)])
sign_icon("altar_energy", 24, [
    circle(0, 0, 11, MAGIC_LIGHT, stroke=None, opacity=0.4), circle(0, 0, 6.5, MAGIC, width=1.2),
    circle(-2, -2, 2.2, WHITE, stroke=None), *sparkle(8, -7, 3)])


@picture("credence_wood", [-30, -25, 60, 65])
def credence_wood(g):
    return [ground_shadow(0, g - 1, 26, 5),
            rect(-14, g - 30, 28, 30, STONE),
            rect(-12, g - 28, 9, 24, STONE_LIGHT, stroke=None, opacity=0.7),
            path(f"M-24 {g - 30} L24 {g - 30} L18 {g - 42} L-18 {g - 42} Z", STONE_DARK),
            # the wood sign: this shrine makes the woodcutters work
            rect(-8, g - 20, 16, 7, WOOD, rx=3.5, width=1.3), circle(6, g - 16.5, 2.2, WOOD_LIGHT, width=0.9),
            rect(-4, g - 50, 4, 10, WOOD, width=1.0, rx=1), rect(1, g - 48, 4, 8, WOOD, width=1.0, rx=1)]


def shrine_base(g):
    return [ground_shadow(0, g - 1, 26, 5),
            rect(-14, g - 30, 28, 30, STONE),
            rect(-12, g - 28, 9, 24, STONE_LIGHT, stroke=None, opacity=0.7),
            path(f"M-24 {g - 30} L24 {g - 30} L18 {g - 42} L-18 {g - 42} Z", STONE_DARK)]


# The stone and gold shrines share the wood shrine's stone; the sign on the front says whose production it keeps going.
@picture("credence_stone", [-30, -25, 60, 65])
def credence_stone(g):
    return shrine_base(g) + [rect(-8, g - 14, 7, 6, STONE_LIGHT, width=1.1), rect(1, g - 14, 7, 6, STONE_LIGHT, width=1.1),
                             rect(-3.5, g - 21, 7, 6, STONE_LIGHT, width=1.1),
                             rect(-5, g - 50, 10, 7, STONE_LIGHT, width=1.0, rx=1.5)]


@picture("credence_gold", [-30, -25, 60, 65])
def credence_gold(g):
    return shrine_base(g) + [circle(-4, g - 14, 4.5, GOLD, width=1.1), circle(4, g - 14, 4.5, GOLD, width=1.1),
                             circle(0, g - 21, 4.5, GOLD_LIGHT, width=1.1),
                             circle(0, g - 48, 4, GOLD, width=1.0), *sparkle(6, g - 52, 2.5)]


# --- buildings ------------------------------------------------------------------------------------

HOUSE = [-43, -33, 85, 65]


def cottage(g, lit):
    items = [ground_shadow(0, g - 1, 40, 5),
             rect(-30, g - 30, 60, 30, CANVAS),
             rect(6, g - 30, 24, 30, CANVAS_DARK, stroke=None, opacity=0.6),
             rect(-30, g - 30, 60, 30, "none"),
             poly([(-38, g - 28), (0, g - 58), (38, g - 28)], ROOF),
             poly([(0, g - 58), (38, g - 28), (0, g - 28)], ROOF_DARK, stroke=None, opacity=0.45),
             poly([(-38, g - 28), (0, g - 58), (38, g - 28)], "none"),
             rect(16, g - 56, 7, 16, STONE, width=1.4)]
    if lit:
        items += [rect(-6, g - 20, 12, 20, WOOD_DARK, width=1.5), rect(-24, g - 22, 12, 10, GOLD_LIGHT, width=1.4),
                  rect(12, g - 22, 12, 10, GOLD_LIGHT, width=1.4),
                  circle(21, g - 62, 4, "#E8E8E8", width=1.0), circle(25, g - 68, 3, "#E8E8E8", width=1.0)]
    else:
        items += [rect(-6, g - 20, 12, 20, DARK, width=1.5), poly([(6, g - 20), (12, g - 17), (12, g + 1), (6, g)], WOOD,
                                                                width=1.2),
                  rect(-24, g - 22, 12, 10, DARK, width=1.4), line(-24, g - 22, -12, g - 12, stroke=WOOD, width=2),
                  rect(12, g - 22, 12, 10, DARK, width=1.4), line(12, g - 12, 24, g - 22, stroke=WOOD, width=2)]
    return items


@picture("house", HOUSE)
def house(g):
    return cottage(g, True)


@picture("empty_house", HOUSE)
def empty_house(g):
    return cottage(g, False)


@picture("friks_home", HOUSE)
def friks_home(g):
    return [ground_shadow(0, g - 1, 36, 5),
            path(f"M-28 {g} L-28 {g - 24} Q0 {g - 34} 28 {g - 24} L28 {g} Z", "#9CC47A"),
            path(f"M-34 {g - 22} Q-20 {g - 40} 0 {g - 60} Q20 {g - 40} 34 {g - 22} Q0 {g - 32} -34 {g - 22} Z", "#6E8F3A"),
            path(f"M-6 {g} L-6 {g - 12} Q0 {g - 20} 6 {g - 12} L6 {g} Z", DARK),
            circle(-16, g - 14, 4, GOLD_LIGHT, width=1.2), circle(16, g - 14, 4, GOLD_LIGHT, width=1.2),
            line(0, g - 60, 4, g - 66, width=1.6), circle(5, g - 67, 2, RED, width=1.0)]


@picture("friks_ruin", HOUSE)
def friks_ruin(g):
    return [ground_shadow(0, g - 1, 36, 5),
            poly([(-28, g), (-28, g - 18), (-18, g - 12), (-10, g - 20), (0, g - 8), (12, g - 16), (20, g - 10),
                  (28, g - 18), (28, g)], "#9CC47A"),
            poly([(-30, g - 4), (-12, g - 22), (-4, g - 10)], "#6E8F3A", width=1.4),
            poly([(8, g - 4), (24, g - 20), (34, g - 6)], "#6E8F3A", width=1.4),
            *[circle(x, y, 3, STONE, width=1.0) for x, y in [(-20, g - 2), (-4, g - 3), (14, g - 2), (34, g - 2)]]]


@picture("herbalist", [-40, -30, 80, 60])
def herbalist(g):
    herbs = [path(f"M{x} {g - 30} l0 8 m-3 -3 l3 3 l3 -3", stroke=LEAF_DARK, width=1.5) for x in (-18, -8, 8, 18)]
    return [ground_shadow(0, g - 1, 34, 5),
            rect(-26, g - 26, 52, 26, WOOD_LIGHT),
            rect(4, g - 26, 22, 26, WOOD, stroke=None, opacity=0.5),
            rect(-26, g - 26, 52, 26, "none"),
            path(f"M-34 {g - 24} Q0 {g - 62} 34 {g - 24} Z", LEAF),
            path(f"M-26 {g - 30} Q-10 {g - 50} 4 {g - 52}", stroke=LEAF_LIGHT, width=2.4),
            *herbs, rect(-6, g - 18, 12, 18, WOOD_DARK, width=1.5),
            # a pot of potion by the door
            path(f"M14 {g} Q10 {g - 8} 16 {g - 12} L22 {g - 12} Q28 {g - 8} 24 {g} Z", "#5BAE8C", width=1.3)]


@picture("library", [-38, -33, 75, 65])
def library(g):
    columns = [rect(x, g - 34, 6, 28, STONE_LIGHT, width=1.3) for x in (-26, -12, 6, 20)]
    return [ground_shadow(0, g - 1, 36, 5),
            rect(-32, g - 6, 64, 6, STONE),
            rect(-28, g - 34, 56, 28, STONE_DARK, width=1.4),
            *columns,
            poly([(-34, g - 34), (0, g - 54), (34, g - 34)], STONE_LIGHT),
            # an open book over the door
            path(f"M-8 {g - 44} Q-4 {g - 47} 0 {g - 44} Q4 {g - 47} 8 {g - 44} L8 {g - 38} Q4 {g - 41} 0 {g - 38} "
                 f"Q-4 {g - 41} -8 {g - 38} Z", CREAM, width=1.1),
            rect(-5, g - 22, 10, 16, DARK, width=1.2)]


@picture("palace", [-45, -30, 90, 60])
def palace(g):
    return [ground_shadow(0, g - 1, 42, 5),
            rect(-36, g - 28, 72, 28, "#E8D9F0"),
            rect(8, g - 28, 28, 28, "#C9B3DB", stroke=None, opacity=0.6),
            rect(-36, g - 28, 72, 28, "none"),
            path(f"M-14 {g - 28} Q-14 {g - 50} 0 {g - 58} Q14 {g - 50} 14 {g - 28} Z", MAGIC),
            path(f"M-40 {g - 28} Q-40 {g - 40} -32 {g - 44} Q-24 {g - 40} -24 {g - 28} Z", MAGIC),
            path(f"M24 {g - 28} Q24 {g - 40} 32 {g - 44} Q40 {g - 40} 40 {g - 28} Z", MAGIC),
            line(0, g - 58, 0, g - 62, width=1.6), circle(0, g - 63, 2, GOLD, width=1.0),
            path(f"M-7 {g} L-7 {g - 14} Q0 {g - 22} 7 {g - 14} L7 {g} Z", DARK),
            *[path(f"M{x - 3} {g - 12} L{x - 3} {g - 18} Q{x} {g - 22} {x + 3} {g - 18} L{x + 3} {g - 12} Z", MAGIC_LIGHT,
                   width=1.1) for x in (-26, -16, 16, 26)]]


@picture("pelias_house", [-45, -33, 90, 65])
def pelias_house(g):
    columns = [rect(x, g - 30, 5, 26, CREAM, width=1.2) for x in (-30, -18, 13, 25)]
    return [ground_shadow(0, g - 1, 42, 5),
            rect(-36, g - 4, 72, 4, STONE),
            rect(-34, g - 30, 68, 26, "#E9DCC0"),
            *columns,
            poly([(-40, g - 30), (0, g - 58), (40, g - 30)], ROOF),
            poly([(0, g - 58), (40, g - 30), (0, g - 30)], ROOF_DARK, stroke=None, opacity=0.45),
            poly([(-40, g - 30), (0, g - 58), (40, g - 30)], "none"),
            circle(0, g - 40, 5, GOLD, width=1.2),
            rect(-7, g - 22, 14, 18, WOOD_DARK, width=1.4)]


@picture("mine", [-33, -28, 65, 55])
def mine(g):
    return [path(f"M-32 {g} L-26 {g - 34} L-8 {g - 50} L14 {g - 46} L30 {g - 30} L32 {g} Z", STONE),
            path(f"M-26 {g - 32} L-8 {g - 48} L-4 {g - 36} Z", STONE_LIGHT, stroke=None),
            path(f"M-14 {g} L-14 {g - 26} Q0 {g - 36} 14 {g - 26} L14 {g} Z", DARK),
            rect(-17, g - 30, 5, 30, WOOD, width=1.4), rect(12, g - 30, 5, 30, WOOD, width=1.4),
            rect(-19, g - 34, 38, 6, WOOD, width=1.4),
            line(-8, g, -4, g - 14, stroke=STONE_DARK, width=1.4), line(8, g, 4, g - 14, stroke=STONE_DARK, width=1.4),
            # a cart of ore at the mouth
            rect(16, g - 10, 14, 8, STONE_DARK, width=1.3), circle(19, g - 1, 2.4, DARK, width=0.8),
            circle(27, g - 1, 2.4, DARK, width=0.8), circle(21, g - 11, 2.4, GOLD, width=0.8)]


@picture("volcano", [-48, -33, 95, 65])
def volcano(g):
    return [path(f"M-46 {g} L-12 {g - 54} L12 {g - 54} L46 {g} Z", "#6B5A52"),
            path(f"M-46 {g} L-12 {g - 54} L-4 {g - 54} L-20 {g} Z", "#8A7A70", stroke=None),
            path(f"M-12 {g - 54} Q0 {g - 46} 12 {g - 54} L8 {g - 58} L-8 {g - 58} Z", FIRE, width=1.4),
            path(f"M-4 {g - 52} Q-8 {g - 36} -2 {g - 24} M6 {g - 52} Q10 {g - 40} 8 {g - 30}", stroke=FIRE, width=2.4),
            path(f"M-10 {g} L-10 {g - 14} Q0 {g - 24} 10 {g - 14} L10 {g} Z", DARK),
            path(f"M-8 {g} L-8 {g - 12} Q0 {g - 20} 8 {g - 12} L8 {g} Z", FIRE, stroke=None, opacity=0.45),
            circle(-4, g - 64, 4, GREY, width=1.0, opacity=0.8), circle(3, g - 70, 5, GREY, width=1.0, opacity=0.7)]


def cave(g, eyes):
    items = [path(f"M-42 {g} L-36 {g - 36} L-16 {g - 56} L14 {g - 60} L36 {g - 40} L42 {g} Z", "#7A6E64"),
             path(f"M-36 {g - 34} L-16 {g - 54} L-10 {g - 40} Z", "#A09488", stroke=None),
             path(f"M-20 {g} L-20 {g - 22} Q0 {g - 44} 20 {g - 22} L20 {g} Z", DARK)]
    if eyes:
        items += [path(f"M-12 {g - 22} l8 2 l-8 2 Z", FIRE_LIGHT, stroke=None),
                  path(f"M12 {g - 22} l-8 2 l8 2 Z", FIRE_LIGHT, stroke=None),
                  poly([(-20, g - 10), (-14, g - 16), (-10, g - 8)], CREAM, width=1.0),
                  poly([(20, g - 10), (14, g - 16), (10, g - 8)], CREAM, width=1.0),
                  path(f"M-30 {g - 2} l6 -3 l2 3 M26 {g - 2} l4 -4", stroke=CREAM, width=1.6)]
    else:
        items += [path(f"M-20 {g - 20} Q-12 {g - 26} -6 {g - 34} M-20 {g - 14} L-10 {g - 26}", stroke="#CFCFCF",
                       width=0.9)]
    return items


@picture("dragon_home", HOUSE)
def dragon_home(g):
    return cave(g, True)


@picture("empty_lair", HOUSE)
def empty_lair(g):
    return cave(g, False)


STATUE = [-40, -40, 80, 80]


def pedestal(g):
    return [ground_shadow(0, g - 1, 28, 4), rect(-20, g - 14, 40, 14, STONE), rect(-24, g - 18, 48, 5, STONE_LIGHT)]


@picture("old_statue", STATUE)
def old_statue(g):
    return pedestal(g) + [
        rect(-8, g - 34, 6, 16, STONE_LIGHT, width=1.5), rect(2, g - 30, 6, 12, STONE_LIGHT, width=1.5),
        poly([(-8, g - 34), (-2, g - 38), (4, g - 32), (8, g - 30)], "none", width=1.5, closed=False),
        *[poly([(x - 5, g), (x - 2, g - 7), (x + 5, g - 4), (x + 4, g)], STONE_LIGHT, width=1.2)
          for x in (-30, 28, 34)]]


@picture("statue", STATUE)
def statue(g):
    return pedestal(g) + [
        rect(-8, g - 40, 6, 22, STONE_LIGHT, width=1.5), rect(2, g - 40, 6, 22, STONE_LIGHT, width=1.5),
        path(f"M-11 {g - 40} L-9 {g - 62} L9 {g - 62} L11 {g - 40} Z", STONE_LIGHT, width=1.5),
        circle(0, g - 68, 7, STONE_LIGHT, width=1.5),
        path(f"M9 {g - 60} L18 {g - 74}", stroke=INK, width=5.5), path(f"M9 {g - 60} L18 {g - 74}", stroke=STONE_LIGHT,
                                                                        width=3.0),
        path(f"M18 {g - 74} l0 -8", stroke=GOLD, width=2.4), *sparkle(-20, g - 60, 4), *sparkle(22, g - 40, 3)]


# Where a hero waits between orders: a rug with a rolled-up blanket.
PICTURES["Objects/characterhome"] = lambda: document(56, 32, [
    ellipse(0, 2, 24, 10, "#C9A86A", width=1.4), ellipse(-4, 0, 14, 5, "#E0C68E", stroke=None),
    path("M-20 2 Q0 8 20 2", stroke=RED, width=1.2),
    rect(8, -6, 14, 7, BLUE, width=1.2, rx=3.5), ellipse(20, -2.5, 2.4, 3.5, "#7FA8E0", width=1.0)])


# --- production: a farm in three stages, its drop point and the baskets it sends there -------------

FARM = [-50, -30, 100, 85]


@picture("Objects/farm00", FARM)
def farm00(g):
    return [ground_shadow(0, g - 1, 44, 5), rect(-42, g - 8, 84, 8, SOIL, rx=2),
            *[line(x, g - 8, x, g - 38, stroke=WOOD_DARK, width=3) for x in (-34, 0, 34)],
            line(-38, g - 32, 38, g - 32, stroke=WOOD, width=2.4),
            path(f"M-30 {g - 4} l8 0 M-6 {g - 4} l8 0 M18 {g - 4} l8 0", stroke=SOIL_DARK, width=1.4)]


def field(g, w):
    rows = [line(-w, g - 4 - 5 * i, w, g - 4 - 5 * i, stroke=LEAF_DARK, width=1.6) for i in range(3)]
    return [rect(-w - 2, g - 18, 2 * w + 4, 18, LEAF, rx=3), *rows]


@picture("Objects/farm01", FARM)
def farm01(g):
    return [ground_shadow(0, g - 1, 46, 6), *field(g, 44),
            rect(-22, g - 52, 44, 34, WOOD_LIGHT), rect(-6, g - 36, 12, 18, WOOD_DARK),
            poly([(-28, g - 50), (0, g - 72), (28, g - 50)], ROOF),
            poly([(0, g - 72), (28, g - 50), (6, g - 50)], ROOF_DARK, stroke=None, opacity=0.6)]


@picture("Objects/farm02", FARM)
def farm02(g):
    return [ground_shadow(0, g - 1, 48, 6), *field(g, 46),
            rect(-34, g - 52, 44, 34, WOOD_LIGHT), rect(-18, g - 36, 12, 18, WOOD_DARK),
            poly([(-40, g - 50), (-12, g - 74), (16, g - 50)], ROOF),
            rect(18, g - 60, 18, 42, STONE_LIGHT, rx=8), line(18, g - 50, 36, g - 50, stroke=STONE_DARK, width=1.6),
            circle(27, g - 64, 5, ROOF, width=1.4)]


@picture("Objects/farm_block", [-12, -12, 24, 24])
def farm_block(g):
    return [circle(0, 0, 10, WHITE, stroke=RED, width=2),
            path("M0 -6 C5 -1 5 3 2 6 C0 8 -3 7 -4 4 C-5 0 -2 -3 0 -6 Z", GREY, width=1),
            line(-7, 7, 7, -7, stroke=RED, width=2)]


@picture("Objects/droppoint", [-30, -15, 60, 30])
def droppoint(g):
    return [ellipse(0, 0, 27, 11, SOIL, width=1.6), ellipse(-4, -2, 16, 5, SOIL_DARK, stroke=None, opacity=0.4),
            ellipse(0, 0, 19, 7, "none", stroke=WOOD_DARK, width=1.4)]


def basket(g, fruit):
    items = [poly([(-18, g - 14), (18, g - 14), (14, g), (-14, g)], WOOD, width=1.5),
             line(-16, g - 8, 16, g - 8, stroke=WOOD_DARK, width=1.2)]
    for x, colour in fruit:
        items.insert(0, circle(x, g - 17, 6, colour, width=1.3))
    return [ground_shadow(0, g - 1, 18, 3), *items]


@picture("Objects/food02", [-22, -18, 44, 36])
def food02(g):
    return basket(g, [(-6, RED), (6, RED_DARK)])


@picture("Objects/food03", [-22, -18, 44, 36])
def food03(g):
    return basket(g, [(-9, RED), (0, RED_DARK), (9, RED)])


# --- the first level's sources: a log pile, a gold mine in two stages and a wooden barricade ------

@picture("Objects/woodpile01", [-35, -25, 70, 50])
def woodpile01(g):
    # Cut logs stacked three, two, one, their sawn ends towards the viewer.
    logs = []
    for row, count in enumerate((3, 2, 1)):
        for i in range(count):
            x = (i - (count - 1) / 2) * 18
            y = g - 8 - row * 14
            logs += [circle(x, y, 8, WOOD_LIGHT, width=1.6), circle(x, y, 4, "none", stroke=WOOD, width=1.2),
                     circle(x, y, 1.2, WOOD_DARK, stroke=None)]
    return [ground_shadow(0, g - 1, 32, 5), rect(-30, g - 16, 60, 16, BARK, rx=6), *logs,
            # an axe stuck in the ground beside the pile
            line(26, g, 31, g - 22, stroke=WOOD_DARK, width=2.2),
            poly([(29, g - 22), (35, g - 26), (35, g - 18)], GREY, width=1.2)]


@picture("Objects/foodbasket01", [-30, -20, 60, 45])
def foodbasket01(g):
    # A travellers' basket left by the road: apples and a loaf, a cloth over the rim.
    return [ground_shadow(0, g - 1, 26, 4),
            circle(-12, g - 20, 7, RED, width=1.3), circle(1, g - 23, 7, RED_DARK, width=1.3),
            ellipse(12, g - 20, 10, 6, WOOD_LIGHT, width=1.3), line(8, g - 23, 16, g - 18, stroke=WOOD, width=1.1),
            poly([(-24, g - 16), (24, g - 16), (18, g), (-18, g)], WOOD, width=1.6),
            line(-21, g - 10, 21, g - 10, stroke=WOOD_DARK, width=1.2),
            line(-19, g - 5, 19, g - 5, stroke=WOOD_DARK, width=1.2),
            poly([(-24, g - 16), (-10, g - 16), (-16, g - 8)], CREAM, width=1.1),
            path(f"M-20 {g - 16} Q0 {g - 40} 20 {g - 16}", stroke=WOOD_DARK, width=2.2)]


GOLDMINE = [-50, -30, 100, 85]


def mine_mouth(g):
    return [path(f"M-34 {g} L-28 {g - 36} L-8 {g - 54} L14 {g - 50} L34 {g - 30} L36 {g} Z", STONE),
            path(f"M-28 {g - 34} L-8 {g - 52} L-4 {g - 38} Z", STONE_LIGHT, stroke=None),
            path(f"M-14 {g} L-14 {g - 26} Q0 {g - 36} 14 {g - 26} L14 {g} Z", DARK)]


@picture("Objects/goldmine00", GOLDMINE)
def goldmine00(g):
    # The unworked seam: a dark hole in the hill with gold showing, and a pick and planks waiting.
    return [ground_shadow(0, g - 1, 40, 5), *mine_mouth(g),
            circle(-20, g - 22, 3.5, GOLD, width=1.0), circle(22, g - 16, 3, GOLD, width=1.0),
            circle(4, g - 42, 3, GOLD, width=1.0),
            rect(-44, g - 6, 26, 6, WOOD, width=1.2), rect(-40, g - 12, 22, 6, WOOD_LIGHT, width=1.2),
            line(28, g, 40, g - 18, stroke=WOOD_DARK, width=2.2),
            path(f"M34 {g - 20} Q41 {g - 22} 46 {g - 14}", stroke=GREY, width=2.2)]


@picture("Objects/goldmine01", GOLDMINE)
def goldmine01(g):
    # The working mine: a timbered mouth, rails and a cart full of gold.
    return [ground_shadow(0, g - 1, 44, 6), *mine_mouth(g),
            rect(-18, g - 32, 5, 32, WOOD, width=1.4), rect(13, g - 32, 5, 32, WOOD, width=1.4),
            rect(-21, g - 37, 42, 7, WOOD, width=1.4),
            line(-12, g, -30, g + 0.5, stroke=STONE_DARK, width=1.6),
            rect(20, g - 14, 22, 10, WOOD_DARK, width=1.3),
            circle(26, g - 15, 3.5, GOLD, width=0.9), circle(33, g - 16, 3.5, GOLD_LIGHT, width=0.9),
            circle(38, g - 14, 3, GOLD, width=0.9),
            circle(24, g - 2, 2.6, DARK, width=0.8), circle(38, g - 2, 2.6, DARK, width=0.8),
            *pennant(-30, g - 62, GOLD, 12)]


@picture("Objects/obst_wood01", [-40, -25, 80, 60])
def obst_wood01(g):
    # A barricade of sharpened stakes lashed across the road.
    stakes = []
    for i, x in enumerate(range(-30, 31, 12)):
        top = g - 40 - (i % 2) * 6
        stakes += [poly([(x - 5, g), (x - 5, top + 8), (x, top), (x + 5, top + 8), (x + 5, g)], WOOD, width=1.5),
                   line(x - 2, g - 4, x - 2, top + 10, stroke=WOOD_LIGHT, width=1.2)]
    return [ground_shadow(0, g - 1, 38, 5), *stakes,
            line(-36, g - 14, 36, g - 24, stroke=BARK_DARK, width=3.4),
            line(-36, g - 26, 36, g - 12, stroke=BARK_DARK, width=3.4)]


# --- obstacles, the trap and the captives ---------------------------------------------------------

@picture("Objects/fallen_log01", [-45, -20, 90, 40])
def fallen_log01(g):
    return [ground_shadow(0, g - 1, 42, 5), rect(-40, g - 18, 80, 18, BARK, rx=9),
            rect(-34, g - 16, 50, 4, WOOD_LIGHT, stroke=None, rx=2), ellipse(38, g - 9, 6, 9, WOOD_LIGHT, width=1.6),
            ellipse(38, g - 9, 2.5, 4, WOOD_DARK, stroke=None), line(-20, g - 18, -26, g - 28, stroke=BARK_DARK, width=2.4),
            circle(-27, g - 30, 4, LEAF, width=1.2)]


TRAP = [-35, -30, 70, 70]


@picture("Objects/trap01", TRAP)
def trap01(g):
    # The open trap: its base with the hinged jaws laid flat.
    return [ground_shadow(0, g - 1, 32, 5), rect(-30, g - 8, 60, 8, WOOD_DARK, rx=2),
            poly([(-30, g - 8), (-36, g - 14), (-8, g - 14), (-4, g - 8)], GREY, width=1.4),
            poly([(30, g - 8), (36, g - 14), (8, g - 14), (4, g - 8)], GREY, width=1.4)]


@picture("Objects/trap01_cage", [-30, -35, 60, 70])
def trap01_cage(g):
    bars = [line(x, g - 58, x, g - 6, stroke=GREY, width=2.2) for x in range(-24, 25, 8)]
    return [*bars, rect(-28, g - 62, 56, 6, STONE_DARK, rx=2), rect(-28, g - 8, 56, 6, STONE_DARK, rx=2),
            circle(0, g - 32, 6, MAGIC, width=1.2), circle(0, g - 32, 2.5, MAGIC_LIGHT, stroke=None)]


@picture("Objects/captive01", [-25, -25, 50, 60])
def captive01(g):
    return [ground_shadow(0, g - 1, 20, 4), rect(-18, g - 10, 36, 10, WOOD_DARK, rx=2),
            line(0, g - 10, 0, g - 46, stroke=WOOD_DARK, width=4),
            circle(0, g - 40, 7, "#E8B98A", width=1.3), rect(-7, g - 33, 14, 20, "#C9A46A", rx=3, width=1.3),
            path(f"M-9 {g - 26} L9 {g - 22} M-9 {g - 20} L9 {g - 16}", stroke=BARK, width=1.8)]


@picture("Objects/sheep01", [-28, -20, 56, 40])
def sheep01(g):
    wool = [circle(x, g - 16 + dy, 7, WHITE, width=1.3) for x, dy in [(-12, 0), (-4, -4), (4, -4), (12, 0), (0, 2)]]
    return [ground_shadow(0, g - 1, 22, 4), *[line(x, g - 8, x, g, stroke=DARK, width=2.4) for x in (-10, -4, 6, 12)],
            *wool, ellipse(20, g - 20, 6, 5, DARK, width=1.2), line(-24, g - 4, 24, g - 4, stroke=BARK, width=1.6)]


# --- a pine that grows back: tall, then young -----------------------------------------------------

PINE = [-30, -20, 60, 100]


def pine(g, tiers, top):
    items = [ground_shadow(0, g - 1, 24, 5), rect(-4, g - 16, 8, 16, BARK, width=1.5)]
    step = (top - 16) / tiers
    for i in range(tiers):
        base = g - 12 - i * step
        half = 24 - i * (16 / max(tiers, 1))
        items += [poly([(-half, base), (0, base - step - 10), (half, base)], LEAF),
                  poly([(0, base - step - 10), (half, base), (4, base)], LEAF_DARK, stroke=None, opacity=0.5)]
    return items


@picture("Objects/pine01", PINE)
def pine01(g):
    return pine(g, 3, 74)


@picture("Objects/pine02", PINE)
def pine02(g):
    # Cut back: the stump with a young shoot.
    return [ground_shadow(0, g - 1, 18, 4), rect(-9, g - 10, 18, 10, BARK, rx=2, width=1.5),
            ellipse(0, g - 10, 9, 3, WOOD_LIGHT, width=1.3), *pine(g - 8, 1, 30)[2:]]


# --- a swamp, and the same swamp once worked: reeds cut, stepping stones laid --------------------

SWAMP = [-40, -20, 80, 40]


@picture("Objects/swamp01", SWAMP)
def swamp01(g):
    return [ellipse(0, g - 10, 36, 10, "#5E7A4A", width=1.6), ellipse(-8, g - 12, 18, 4, "#7E9A5E", stroke=None),
            *[line(x, g - 10, x + 2, g - 30, stroke=LEAF_DARK, width=2) for x in (-26, -20, 18, 24)],
            *[ellipse(x + 2, g - 30, 2, 5, BARK, width=1) for x in (-26, 24)]]


@picture("Objects/swamp01_peppered", SWAMP)
def swamp01_peppered(g):
    return [ellipse(0, g - 10, 36, 10, SOIL, width=1.6), ellipse(-8, g - 12, 18, 4, SOIL_DARK, stroke=None, opacity=0.4),
            *[ellipse(x, g - 10, 6, 3, STONE_LIGHT, width=1.2) for x in (-20, -4, 12, 26)]]
