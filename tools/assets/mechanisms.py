"""Things the crew works to set other things going: the bridge switch, a lever on a stone block
thrown to the left while its bridge is closed and to the right once it has opened it, and the fire
shrine of food, which lets the farms work while it burns."""

from svg import (BERRY, GREEN_OK, GREY, LEAF, RED, RED_DARK, STONE, STONE_DARK, STONE_LIGHT, WOOD, WOOD_DARK,
                 WOOD_LIGHT, circle, ground_shadow, line, path, picture_registry, poly, rect)

PICTURES = {}

SWITCH = [-25, -25, 50, 60]


picture = picture_registry(PICTURES)


def block(g):
    return [ground_shadow(0, g - 1, 24, 5),
            rect(-20, g - 16, 40, 16, STONE, rx=2),
            rect(-18, g - 14, 16, 5, STONE_LIGHT, stroke=None),
            rect(4, g - 6, 14, 4, STONE_DARK, stroke=None),
            # the slot the lever turns in
            rect(-6, g - 20, 12, 6, WOOD_DARK, width=1.4)]


def lever(g, towards, knob, knob_dark):
    """The lever from its pivot on the block, leaning to `towards` (-1 left, 1 right)."""
    pivot = (0, g - 18)
    tip = (towards * 16, g - 46)
    return [line(pivot[0], pivot[1], tip[0], tip[1], stroke=WOOD_DARK, width=6),
            line(pivot[0], pivot[1], tip[0], tip[1], stroke=WOOD, width=3.4),
            line(pivot[0] - 1, pivot[1] - 2, tip[0] - 1, tip[1] + 2, stroke=WOOD_LIGHT, width=1.0),
            circle(tip[0], tip[1], 6, knob),
            path(f"M{tip[0] + 1} {tip[1] + 5} A5 5 0 0 0 {tip[0] + 5} {tip[1] - 1}", stroke=knob_dark, width=1.6),
            circle(pivot[0], pivot[1], 3, GREY, width=1.2)]


@picture("Objects/switch01_off", SWITCH)
def switch01_off(g):
    # Closed: thrown to the left, red knob, a bar across the arrow.
    return block(g) + lever(g, -1, RED, RED_DARK) + [
        poly([(8, g - 11), (16, g - 8), (8, g - 5)], RED_DARK, width=1.0),
        line(6, g - 12, 14, g - 4, stroke=RED_DARK, width=1.4)]


@picture("Objects/switch01_on", SWITCH)
def switch01_on(g):
    # Open: thrown to the right, green knob, the arrow free.
    return block(g) + lever(g, 1, GREEN_OK, "#26702F") + [
        poly([(-16, g - 11), (-6, g - 8), (-16, g - 5)], GREEN_OK, width=1.0)]


@picture("Objects/credence_food", [-30, -25, 60, 65])
def credence_food(g):
    # The shrine of the wood shrine's shape with the food sign: an apple on its face and in its bowl.
    return [ground_shadow(0, g - 1, 26, 5),
            rect(-14, g - 30, 28, 30, STONE),
            rect(-12, g - 28, 9, 24, STONE_LIGHT, stroke=None, opacity=0.7),
            path(f"M-24 {g - 30} L24 {g - 30} L18 {g - 42} L-18 {g - 42} Z", STONE_DARK),
            circle(0, g - 15, 6, RED, width=1.3), circle(-2, g - 17, 1.8, "#F28C80", stroke=None),
            path(f"M0 {g - 21} q1 -3 4 -4", stroke=WOOD_DARK, width=1.2),
            circle(-5, g - 47, 5, BERRY, width=1.1), circle(5, g - 46, 5, RED, width=1.1),
            path(f"M5 {g - 51} q3 -3 6 -2 q-2 3 -6 2 Z", LEAF, width=0.9)]
