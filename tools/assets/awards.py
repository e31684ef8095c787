"""The trophy pictures ("Awards/" + key + "_" + level): a medal on a ribbon, bronze, silver or gold by
the level, with the deed it counts in the middle and one dot per level on the ribbon."""

import math

import objects
import resources
from svg import (BLUE, BLUE_DARK, CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, INK, LINE_ICON, RED, RED_DARK, STONE,
                 STONE_DARK, STONE_LIGHT, WOOD, WOOD_DARK, circle, icon, path, poly, rect)
from tasks import embed

SIZE = 64
PICTURES = {}

# Face, rim and light patch of each level's metal.
METALS = {
    1: ("#D08A4E", "#8E552A", "#F0B37F"),
    2: (STONE_LIGHT, STONE_DARK, "#F2F4F6"),
    3: (GOLD, GOLD_DARK, GOLD_LIGHT),
}


def hammer():
    return icon(24, [poly([(10, 9), (13, 9), (13, 22), (10, 22)], WOOD, width=LINE_ICON),
                     rect(4, 3, 16, 7, STONE, width=LINE_ICON, rx=1.5)])


def star():
    points = []
    for i in range(10):
        radius = 11 if i % 2 == 0 else 4.6
        angle = math.pi * i / 5 - math.pi / 2
        points.append((12 + radius * math.cos(angle), 12.5 + radius * math.sin(angle)))
    return icon(24, [poly(points, GOLD, width=LINE_ICON)])


def book():
    return icon(24, [path("M12 6 Q7 3.5 3 5 L3 19 Q7 17.5 12 20 Z", CREAM, width=LINE_ICON),
                     path("M12 6 Q17 3.5 21 5 L21 19 Q17 17.5 12 20 Z", CREAM, width=LINE_ICON),
                     path("M5.5 9 Q8 8.3 10 9.3 M5.5 12.5 Q8 11.8 10 12.8 M14 9.3 Q16 8.3 18.5 9 M14 12.8 Q16 11.8 18.5 12.5",
                          stroke=INK, width=0.8)])


def sword():
    return icon(24, [poly([(12, 2), (14, 5), (14, 15), (10, 15), (10, 5)], STONE_LIGHT, width=LINE_ICON),
                     rect(6, 15, 12, 2.6, GOLD, width=LINE_ICON, rx=1),
                     rect(10.8, 17.6, 2.4, 4.4, WOOD_DARK, width=LINE_ICON)])


def scales():
    return icon(24, [path("M12 4 L12 20 M7 21 L17 21 M4 7 L20 7", stroke=INK, width=1.4),
                     path("M1.5 13 L4 7 L6.5 13 Z", GOLD_LIGHT, width=LINE_ICON),
                     path("M17.5 13 L20 7 L22.5 13 Z", GOLD_LIGHT, width=LINE_ICON),
                     path("M1.5 13 Q4 16 6.5 13 M17.5 13 Q20 16 22.5 13", GOLD, width=LINE_ICON)])


def crown():
    return icon(24, [poly([(3, 18), (3, 7), (8, 12), (12, 5), (16, 12), (21, 7), (21, 18)], GOLD, width=LINE_ICON),
                     circle(12, 14, 1.8, RED, width=0.8), circle(7, 15, 1.3, BLUE, width=0.8),
                     circle(17, 15, 1.3, BLUE, width=0.8)])


EMBLEMS = {
    "award_builder": hammer,
    "award_food": resources.PICTURES["Resources/food01"],
    "award_gold": resources.PICTURES["Resources/gold01"],
    "award_obstacles": objects.PICTURES["rock01"],
    "award_reader": book,
    "award_stars": star,
    "award_stone": resources.PICTURES["Resources/stone01"],
    "award_trader": scales,
    "award_victory": sword,
    "award_wood": resources.PICTURES["Resources/wood01"],
    "award_collector": crown,
}

LEVELS = {"award_reader": 1, "award_collector": 1}


def medal(key, level, top_level):
    face, rim, light = METALS[3 if top_level else level]
    ribbon = RED if level != 2 else BLUE
    ribbon_dark = RED_DARK if level != 2 else BLUE_DARK
    items = [
        poly([(18, 2), (30, 2), (36, 26), (24, 30)], ribbon, width=LINE_ICON),
        poly([(46, 2), (34, 2), (28, 26), (40, 30)], ribbon_dark, width=LINE_ICON),
        circle(32, 39, 22, rim, width=1.6),
        circle(32, 39, 18, face, width=LINE_ICON),
        path("M18 34 A15 15 0 0 1 30 23", stroke=light, width=2.2),
        embed(EMBLEMS[key](), 20, 27, 24),
    ]
    dots = 1 if top_level else level
    for i in range(dots):
        x = 32 + (i - (dots - 1) / 2) * 6
        items.append(circle(x, 8, 2.1, GOLD_LIGHT, width=0.9))
    return icon(SIZE, items)


def locked():
    """A trophy not won yet: a dull grey medal behind a padlock, no ribbon colour and no level dots."""
    items = [
        poly([(18, 2), (30, 2), (36, 26), (24, 30)], "#8A8F94", width=LINE_ICON),
        poly([(46, 2), (34, 2), (28, 26), (40, 30)], "#6E7378", width=LINE_ICON),
        circle(32, 39, 22, "#5F6468", width=1.6),
        circle(32, 39, 18, "#9EA3A8", width=LINE_ICON),
        path("M25 38 L25 32 A7 7 0 0 1 39 32 L39 38", stroke=INK, width=3),
        rect(21, 37, 22, 15, "#4A4F54", width=LINE_ICON, rx=2),
        circle(32, 43.5, 2.4, INK, width=0.6),
        rect(31, 44, 2, 5, INK, stroke=None),
    ]
    return icon(SIZE, items)


def _register():
    for key in EMBLEMS:
        count = LEVELS.get(key, 3)
        for level in range(1, count + 1):
            PICTURES[f"Awards/{key}_{level}"] = (lambda k=key, lv=level, c=count: medal(k, lv, c == 1))
    PICTURES["Awards/award_locked"] = locked


_register()
