"""Markers over the map: the order flag with its number, the checkmark, the bars with their fills, the
camp's worker heads, the task pin and the blocked-way dot."""

from svg import (BLUE, CREAM, DARK, FIRE, FIRE_LIGHT, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN_OK, GREY, INK, SKIN, SKIN_DARK,
                 WHITE, WOOD_DARK, WOOD_LIGHT, circle, document, line, path, rect)

PICTURES = {}

# The flag stands on the object's point; the template writes the queue number on the cloth at y 12.
PICTURES["flag"] = lambda: document(36, 56, [
    line(-13, 22, -13, -26, stroke=INK, width=3.4), line(-13, 22, -13, -26, stroke=WOOD_DARK, width=1.8),
    circle(-13, -27, 2.4, GOLD, width=1.0),
    path("M-12 -24 L13 -24 Q10 -12 13 -1 L-12 -1 Z", BLUE, width=1.6),
    path("M-12 -24 L13 -24 Q12 -21 12 -19 L-12 -19 Z", "#5E96DE", stroke=None)])

PICTURES["checkmark"] = lambda: document(30, 30, [
    circle(0, 0, 12.5, GREEN_OK, width=1.8), circle(-4, -4, 5, "#6BC476", stroke=None),
    path("M-6.5 0.5 L-2 5 L7 -5", stroke=WHITE, width=3.6)])


def bar_frame(icon=None):
    items = [rect(-25, -5.5, 50, 11, DARK, width=1.4, rx=5.5), rect(-22.5, -3, 45, 6, "#4A3A30", stroke=None, rx=3)]
    if icon:
        items += icon
    return items


# A bar is a frame picture with a fill picture sliding inside its 44 x 5 track.
PICTURES["workbar"] = lambda: document(52, 14, bar_frame())
PICTURES["takeworkbar"] = lambda: document(52, 14, bar_frame())
PICTURES["firebar"] = lambda: document(64, 18, bar_frame([
    path("M-30 6 Q-34 0 -29 -6 Q-28 -2 -26 -1 Q-25 -5 -27 -8 Q-20 -3 -22 6 Z", FIRE, width=1.1)]))


def fill(colour, light):
    return lambda: document(44, 5, [rect(-22, -2.5, 44, 5, colour, stroke=None, rx=2.5),
                                    rect(-21, -2.2, 42, 1.5, light, stroke=None, rx=0.75)])


PICTURES["workbar_fill"] = fill("#57B947", "#A8E38A")
PICTURES["takeworkbar_fill"] = fill(GOLD, GOLD_LIGHT)
PICTURES["firebar_fill"] = fill(FIRE, FIRE_LIGHT)

# A worker ready at the camp, and a place in the row for one who is out working.
PICTURES["Gui/worker_head_available"] = lambda: document(20, 20, [
    circle(0, 1, 7.6, SKIN, width=1.3), circle(2.8, 1.2, 1.1, SKIN_DARK, stroke=None),
    circle(-2.4, 0.4, 1.0, INK, stroke=None), circle(2.4, 0.4, 1.0, INK, stroke=None),
    path("M-2.4 3.6 Q0 5.6 2.4 3.6", stroke=INK, width=0.9),
    path("M-8 -1 Q-8 -9 0 -8.6 Q8 -9 8 -1 Q0 -4 -8 -1 Z", "#7A5230", width=1.3)])
PICTURES["Gui/worker_head_unavailable"] = lambda: document(20, 20, [
    circle(0, 1, 7.2, DARK, width=1.0, opacity=0.35),
    path("M-7 1 A7 7 0 0 1 7 1", stroke=CREAM, width=1.3, extra='stroke-dasharray="2 2"'),
    path("M-7 1 A7 7 0 0 0 7 1", stroke=CREAM, width=1.3, extra='stroke-dasharray="2 2"')])

# The task pin bobs over an object the level's tasks ask for.
PICTURES["Resources/pin"] = lambda: document(22, 32, [
    path("M0 15 Q-10 2 -10 -5 A10 10 0 0 1 10 -5 Q10 2 0 15 Z", GOLD, width=1.6),
    circle(0, -5, 4.4, CREAM, width=1.2), path("M-6 -9 Q-4 -12 0 -13", stroke=GOLD_LIGHT, width=1.6),
    line(0, -7.5, 0, -4.5, stroke=GOLD_DARK, width=1.6), circle(0, -2.6, 0.6, GOLD_DARK, stroke=None)])

# A plain white dot: the blocked-way row tints it white or red.
PICTURES["Resources/nopepath"] = lambda: document(8, 8, [circle(0, 0, 3.4, WHITE, stroke=None)])


def badge(colour, light, symbol):
    return lambda: document(24, 24, [circle(0, 0, 10.5, colour, width=1.4), circle(-3.5, -3.5, 4.5, light, stroke=None)]
                            + symbol)


ARROW = "M0 -6.5 L6 0 L2.4 0 L2.4 6 L-2.4 6 L-2.4 0 L-6 0 Z"


def hammer(handle, head):
    return [path("M-4.5 6 L2 -1", stroke=INK, width=3.6), path("M-4.5 6 L2 -1", stroke=handle, width=2.0),
            path("M-1.5 -5.5 L3.5 -0.5 L6.5 -3.5 L1.5 -8.5 Z", head, width=1.2)]


# The sign over a building: green when the level can pay its next step, grey when it cannot; an
# arrow for an upgrade, a hammer for the first build of a site.
PICTURES["icon_upgrade_available"] = badge(GREEN_OK, "#6BC476", [path(ARROW, WHITE, width=1.2)])
PICTURES["icon_upgrade_unavailable"] = badge(GREY, "#B4B4B4", [path(ARROW, "#D8D8D8", width=1.2)])
PICTURES["icon_build_available"] = badge(GREEN_OK, "#6BC476", hammer(WOOD_LIGHT, WHITE))
PICTURES["icon_build_unavailable"] = badge(GREY, "#B4B4B4", hammer("#C8C8C8", "#D8D8D8"))
