"""The slot machine's reel symbols ("Slots/" + prize kind): the six tools whose levels it raises and
its own gem, each big and plain on a round token so a spinning reel stays readable."""

from svg import (GOLD, GOLD_DARK, GOLD_LIGHT, INK, LINE_ICON, STONE, STONE_DARK, STONE_LIGHT, WOOD, WOOD_DARK,
                 circle, icon, path, poly, rect)

SIZE = 64
PICTURES = {}

TOKEN = "#FFF6D8"
TOKEN_RIM = "#C9AE82"


def token(items, rim=TOKEN_RIM):
    return icon(SIZE, [circle(32, 32, 29, TOKEN, stroke=rim, width=2.4)] + items)


def handle(x1, y1, x2, y2):
    return path(f"M{x1} {y1} L{x2} {y2}", stroke=WOOD_DARK, width=7) + path(
        f"M{x1} {y1} L{x2} {y2}", stroke=WOOD, width=4.4)


def boots():
    return token([path("M22 12 L36 12 L36 38 Q46 38 50 44 L50 52 L18 52 L18 44 Q22 40 22 34 Z", "#9B5E34",
                       width=LINE_ICON * 1.4),
                  rect(20, 12, 18, 6, "#7A4526", width=LINE_ICON),
                  path("M18 48 L50 48", stroke=INK, width=1.4)])


def axe():
    return token([handle(20, 52, 42, 14),
                  path("M36 10 Q52 12 54 28 L42 24 Z", STONE_LIGHT, width=LINE_ICON * 1.4),
                  path("M36 10 L42 24", stroke=STONE_DARK, width=1.2)])


def shovel():
    return token([handle(44, 12, 30, 38),
                  path("M24 32 L36 40 L30 54 Q20 56 16 50 Z", STONE, width=LINE_ICON * 1.4),
                  rect(40, 8, 10, 5, WOOD_DARK, width=LINE_ICON)])


def sword():
    return token([poly([(32, 6), (37, 13), (37, 40), (27, 40), (27, 13)], STONE_LIGHT, width=LINE_ICON * 1.4),
                  path("M32 10 L32 38", stroke=STONE_DARK, width=1.2),
                  rect(20, 40, 24, 5, GOLD, width=LINE_ICON, rx=2),
                  rect(29.5, 45, 5, 11, WOOD_DARK, width=LINE_ICON)])


def hammer():
    return token([handle(22, 54, 36, 24),
                  rect(22, 10, 30, 14, STONE, width=LINE_ICON * 1.4, rx=2),
                  path("M26 14 L48 14", stroke=STONE_LIGHT, width=1.6)])


def pickaxe():
    return token([handle(22, 54, 38, 18),
                  path("M12 24 Q30 6 54 18 Q34 14 14 30 Z", STONE_DARK, width=LINE_ICON * 1.4),
                  path("M20 22 Q32 14 46 16", stroke=STONE_LIGHT, width=1.4)])


def gem():
    return token([poly([(12, 26), (22, 12), (42, 12), (52, 26), (32, 54)], "#3FC3D9", width=LINE_ICON * 1.4),
                  poly([(22, 12), (32, 26), (12, 26)], "#A8ECF5", stroke=None),
                  path("M12 26 L52 26 M22 12 L32 26 L42 12 M32 26 L32 54", stroke=INK, width=1.0)],
                 rim=GOLD_DARK)


for name, draw in {"Boots": boots, "Axe": axe, "Shovel": shovel, "Sword": sword, "Hammer": hammer,
                   "Pickaxe": pickaxe, "Gem": gem}.items():
    PICTURES[f"Slots/{name}"] = draw

# The glow behind a reel that won.
PICTURES["Slots/win_back"] = lambda: icon(SIZE, [rect(2, 2, 60, 60, GOLD_LIGHT, stroke=GOLD, width=3, rx=8)])
