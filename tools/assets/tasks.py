"""The task icons of the level's start window and task panel ("task_" + the task's key without "act_"):
a cream tile with the object the task is about and a small sign of what to do with it."""

import re

import characters
import objects
import resources
import mechanisms
from svg import (CREAM, GOLD, INK, LINE_ICON, RED, STONE_LIGHT, WATER, WATER_LIGHT, WOOD, circle, icon, line, path,
                 poly, rect)

SIZE = 32
PICTURES = {}


def embed(svg_text, x, y, size):
    """Another picture drawn into the square (x, y, size), keeping its proportions."""
    box = [float(v) for v in re.search(r'viewBox="([^"]+)"', svg_text).group(1).split()]
    inner = svg_text[svg_text.index(">") + 1: svg_text.rindex("</svg>")]
    scale = size / max(box[2], box[3])
    dx = x + (size - box[2] * scale) / 2 - box[0] * scale
    dy = y + (size - box[3] * scale) / 2 - box[1] * scale
    return f'<g transform="translate({dx:.2f} {dy:.2f}) scale({scale:.4f})">{inner}</g>'


def sign(kind):
    """What to do, in the lower right corner."""
    items = [circle(25, 25, 6, CREAM, width=LINE_ICON)]
    if kind in ("build", "repair"):
        items += [line(22, 28, 27, 23, stroke=WOOD, width=1.8), rect(25, 20, 5, 4, STONE_LIGHT, width=0.9)]
    elif kind == "clear":
        items += [line(22, 28, 28, 22, stroke=WOOD, width=1.8), path("M23 21 Q28 21 29 26", stroke=INK, width=1.6)]
    elif kind == "kill":
        items += [line(21.5, 28.5, 28.5, 21.5, stroke=INK, width=1.6), line(21.5, 21.5, 28.5, 28.5, stroke=INK, width=1.6)]
    elif kind == "press":
        items += [path("M25 21 L25 28 M22 25 L25 28 L28 25", stroke=RED, width=1.6)]
    elif kind == "put_out":
        items += [path("M25 20.5 Q29 25 28 27 A3 3 0 0 1 22 27 Q21 25 25 20.5 Z", WATER, width=0.9),
                  circle(24, 26.5, 0.9, WATER_LIGHT, stroke=None)]
    elif kind == "visit":
        items += [line(23, 29, 23, 21, stroke=INK, width=1.2), poly([(23, 21), (29, 23), (23, 25)], GOLD, width=0.8)]
    elif kind == "take":
        items += [path("M25 28 L25 21 M22 24 L25 21 L28 24", stroke="#3FA34D", width=1.6)]
    return items


def tile(inner_svg, kind):
    return icon(SIZE, [rect(1, 1, 30, 30, CREAM, stroke="#B3A27A", width=1.4, rx=6), embed(inner_svg, 3, 2, 24)]
                + sign(kind))


OBJECT_TASKS = {
    "task_build_tent01": ("tent01", "build"),
    "task_clear_rock01": ("rock01", "clear"),
    "task_clear_thorns01": ("thorns01", "clear"),
    "task_kill_cyclops01": ("cyclops", "kill"),
    "task_press_button01": ("button_up", "press"),
    "task_put_out_fire_gate01": ("fire_gate", "put_out"),
    "task_repair_bridge01": ("bridge_broken", "repair"),
    "task_take_bush01": ("bush_ripe", "take"),
    "task_visit_circe_palace01": ("palace", "visit"),
    "task_build_farm01": ("Objects/farm01", "build"),
    "task_build_farm02": ("Objects/farm02", "build"),
    "task_clear_log01": ("Objects/fallen_log01", "clear"),
    "task_open_trap01": ("Objects/trap01_cage", "take"),
    "task_free_captive01": ("Objects/captive01", "take"),
    "task_free_sheep01": ("Objects/sheep01", "take"),
    "task_pepper_swamp01": ("Objects/swamp01", "clear"),
    "task_switch_bridge01": ("Objects/switch01_off", "press"),
    "task_activate_altar01": ("altar_on", "visit"),
    "task_build_tent02": ("tent02", "build"),
    "task_kill_ghost01": ("ghost", "kill"),
    "task_open_chest01": ("chest", "take"),
    "task_read_library01": ("library", "visit"),
    "task_restore_statue01": ("statue", "repair"),
    "task_search_house01": ("house", "take"),
    "task_visit_pelias_house01": ("pelias_house", "visit"),
    "task_kill_minotaur01": ("minotaur", "kill"),
    "task_kill_golem01": ("golem", "kill"),
    "task_kill_golemlava01": ("golem_lava", "kill"),
    "task_light_credence_food01": ("Objects/credence_food", "build"),
    "task_light_credence_stone01": ("credence_stone", "build"),
    "task_light_credence_gold01": ("credence_gold", "build"),
    "task_light_credence_wood01": ("credence_wood", "build"),
    "task_take_apples01": ("apple_tree", "take"),
    "task_enter_volcano01": ("volcano", "visit"),
    "task_open_dragon_home01": ("dragon_home", "take"),
    "task_build_goldmine01": ("Objects/goldmine01", "build"),
    "task_clear_obst_wood01": ("Objects/obst_wood01", "clear"),
}
RESOURCE_TASKS = {f"task_take_{kind}": f"Resources/{kind}03" for kind in ("food", "wood", "stone", "gold")}


def drawing(name):
    for module in (objects, characters, resources, mechanisms):
        if name in module.PICTURES:
            return module.PICTURES[name]()
    raise KeyError(name)


for task, (picture, kind) in OBJECT_TASKS.items():
    PICTURES[f"Tasks_Icons/{task}"] = (lambda picture=picture, kind=kind: tile(drawing(picture), kind))
for task, picture in RESOURCE_TASKS.items():
    PICTURES[f"Tasks_Icons/{task}"] = (lambda picture=picture: tile(drawing(picture), "take"))
