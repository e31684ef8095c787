"""The resource icons: one, two and three pieces of each kind ("wood01" to "wood03"), shown in the
interface and over a character who carries them, and the heads of the characters a cost names."""

from svg import (GOLD, GOLD_DARK, GOLD_LIGHT, INK, LEAF, LINE_ICON, RED, SKIN, SKIN_DARK, STONE, STONE_DARK,
                 STONE_LIGHT, WOOD, WOOD_DARK, WOOD_LIGHT, circle, ellipse, icon, path, poly, rect)

SIZE = 20
PICTURES = {}
W = LINE_ICON


def apple(x, y, r):
    return [circle(x, y, r, RED, width=W), path(f"M{x} {y - r + 0.6} q0.6 -2.4 2 -3", stroke=WOOD_DARK, width=1.0),
            path(f"M{x + 0.8} {y - r - 1} q2.8 -1.4 4 0.6 q-2.4 1 -4 -0.6 Z", LEAF, width=0.7),
            circle(x - r * 0.4, y - r * 0.35, r * 0.28, "#F08A80", stroke=None)]


def log(x, y, length):
    return [rect(x - length / 2, y - 2.8, length, 5.6, WOOD, width=W, rx=2.8),
            path(f"M{x - length / 2 + 2} {y - 1} L{x + length / 2 - 4} {y - 1}", stroke=WOOD_LIGHT, width=0.9),
            ellipse(x + length / 2 - 2.4, y, 2.4, 2.8, WOOD_LIGHT, width=W), circle(x + length / 2 - 2.4, y, 0.9,
                                                                                    WOOD_DARK, stroke=None)]


def block(x, y, w, h):
    return [rect(x - w / 2, y - h / 2, w, h, STONE, width=W, rx=1.2),
            rect(x - w / 2 + 1, y - h / 2 + 1, w * 0.5, 1.4, STONE_LIGHT, stroke=None, rx=0.7),
            path(f"M{x + w / 2 - 1} {y - h / 2 + 2} L{x + w / 2 - 1} {y + h / 2 - 1} L{x - w / 2 + 2} {y + h / 2 - 1}",
                 stroke=STONE_DARK, width=0.8)]


def coin(x, y, r):
    return [circle(x, y, r, GOLD, width=W), circle(x, y, r * 0.6, "none", stroke=GOLD_DARK, width=0.8),
            circle(x - r * 0.35, y - r * 0.35, r * 0.22, GOLD_LIGHT, stroke=None)]


def gem(x, y, r):
    return [poly([(x - r, y - r * 0.3), (x - r * 0.5, y - r), (x + r * 0.5, y - r), (x + r, y - r * 0.3), (x, y + r)],
                 "#3FC3D9", width=W),
            poly([(x - r * 0.5, y - r), (x, y - r * 0.3), (x - r, y - r * 0.3)], "#A8ECF5", stroke=None),
            path(f"M{x - r} {y - r * 0.3} L{x + r} {y - r * 0.3}", stroke=INK, width=0.7)]


# Where the pieces lie for one, two and three of a kind.
LAYOUT = {1: [(10, 11, 1.0)], 2: [(7, 12, 0.85), (13, 9, 0.85)], 3: [(6, 13, 0.75), (14, 13, 0.75), (10, 7, 0.75)]}


def pieces(draw, count):
    items = []
    for x, y, s in LAYOUT[count]:
        items += draw(x, y, s)
    return items


KINDS = {
    "food": lambda x, y, s: apple(x, y, 6.0 * s),
    "wood": lambda x, y, s: log(x, y, 16.0 * s),
    "stone": lambda x, y, s: block(x, y, 11.0 * s, 8.0 * s),
    "gold": lambda x, y, s: coin(x, y, 6.2 * s),
    "gem": lambda x, y, s: gem(x, y, 6.4 * s),
}

for kind, draw in KINDS.items():
    for count in (1, 2, 3):
        PICTURES[f"Resources/{kind}{count:02}"] = (lambda draw=draw, count=count: icon(SIZE, pieces(draw, count)))


def face(hat):
    return [circle(10, 11, 7, SKIN, width=W), circle(12.6, 12, 1.0, SKIN_DARK, stroke=None),
            circle(8, 10.4, 0.9, INK, stroke=None), circle(12, 10.4, 0.9, INK, stroke=None),
            path("M8 13.6 Q10 15.4 12 13.6", stroke=INK, width=0.8)] + hat


PICTURES["Resources/worker03"] = lambda: icon(SIZE, face([
    path("M2.6 9.6 Q3 2.6 10 3 Q17 2.6 17.4 9 Q10 6.4 2.6 9.6 Z", "#7A5230", width=W)]))
PICTURES["Resources/jaison03"] = lambda: icon(SIZE, face([
    path("M2.8 12 Q2.6 3 10 3 Q17.4 3 17.2 11 L12 9 L5 9 L5 12 Z", "#C8923A", width=W),
    path("M3.4 3.8 Q9 -1.6 16 2.6 Q10 2 3.4 3.8 Z", RED, width=W)]))
PICTURES["Resources/medea03"] = lambda: icon(SIZE, [
    path("M3 8 Q2 18 5 19 L8 12 Z", "#2E1F3A", width=W)] + face([
        path("M2.8 10 Q3 3 10 3.2 Q16.6 3.2 17 8.6 Q11 7 7.6 10 Z", "#2E1F3A", width=W),
        path("M4.4 6.2 Q10 3.6 15.6 6", stroke=GOLD, width=1.2)]))
