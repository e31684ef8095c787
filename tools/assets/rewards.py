"""The star chest on the campaign map, its prize window and the icons of the running game bonuses:
the chest closed and open, the star slots, one badge per bonus type and the drop point."""

from svg import (BLUE, BLUE_DARK, CREAM, FIRE, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN_OK, GREY, INK, LEAF, MAGIC,
                 RED, RED_DARK, SKIN, STONE, STONE_DARK, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, circle, icon,
                 line, path, poly, rect)

PICTURES = {}
LINE = 2.0


def star_points(cx, cy, outer, inner):
    from math import cos, pi, sin
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -pi / 2 + i * pi / 5
        points.append((cx + r * cos(a), cy + r * sin(a)))
    return points


def star(filled):
    """A chest slot: a gold star when filled, a dark hollow one when empty."""
    if filled:
        return icon(40, [poly(star_points(20, 21, 18, 7.5), GOLD, GOLD_DARK, LINE),
                         poly(star_points(17, 17, 7, 3), GOLD_LIGHT, None, 0)], pixels=80)
    return icon(40, [poly(star_points(20, 21, 18, 7.5), "#4A3B30", "#2A2018", LINE, opacity=0.85)], pixels=80)


def chest(opened):
    """The star chest: a wooden box with gold bands; open, its lid stands up and gold shines."""
    items = []
    if opened:
        items += [circle(50, 46, 40, GOLD_LIGHT, None, 0, opacity=0.45),
                  path("M14 46 L22 18 L78 18 L86 46 Z", WOOD_DARK, INK, LINE),
                  path("M20 40 L26 22 L74 22 L80 40 Z", WOOD, None, 0),
                  rect(12, 44, 76, 10, GOLD, INK, LINE, rx=3),
                  circle(36, 50, 7, GOLD_LIGHT, GOLD_DARK, 1.5), circle(52, 47, 8, GOLD_LIGHT, GOLD_DARK, 1.5),
                  circle(66, 51, 6, GOLD_LIGHT, GOLD_DARK, 1.5)]
    else:
        items += [path("M12 50 L12 34 Q12 16 50 16 Q88 16 88 34 L88 50 Z", WOOD, INK, LINE),
                  path("M18 44 L18 34 Q18 22 50 22 Q82 22 82 34 L82 44 Z", WOOD_LIGHT, None, 0, opacity=0.6)]
    items += [rect(10, 50, 80, 38, WOOD, INK, LINE, rx=4),
              rect(16, 56, 68, 8, WOOD_LIGHT, None, 0, opacity=0.6),
              rect(10, 50, 80, 7, GOLD, INK, 1.5),
              rect(24, 50, 8, 38, GOLD, INK, 1.5), rect(68, 50, 8, 38, GOLD, INK, 1.5)]
    if not opened:
        items += [rect(42, 44, 16, 20, GOLD, INK, LINE, rx=3), circle(50, 52, 3, INK, None, 0),
                  rect(49, 53, 2, 6, INK, None, 0)]
    return icon(100, items, pixels=200)


def badge(colour, drawing):
    """A round badge in the bonus's colour with a white picture on it."""
    return icon(48, [circle(24, 24, 22, colour, INK, LINE), circle(19, 18, 9, WHITE, None, 0, opacity=0.18),
                     *drawing], pixels=96)


def arrow_down(x, y, colour=GREEN_OK):
    return poly([(x - 6, y), (x + 6, y), (x + 6, y + 6), (x + 10, y + 6), (x, y + 15), (x - 10, y + 6),
                 (x - 6, y + 6)], colour, INK, 1.2)


BONUSES = {
    # Faster walking: a boot with speed lines.
    "charactermovespeed": (BLUE, [path("M18 12 L28 12 L28 28 L38 31 L38 37 L14 37 L14 30 Z", WOOD, INK, 1.5),
                                  line(6, 18, 14, 18, WHITE, 2.5), line(4, 25, 13, 25, WHITE, 2.5),
                                  line(7, 32, 12, 32, WHITE, 2.5)]),
    # Faster work: a hammer with a spark.
    "characterworkspeed": (FIRE, [rect(21, 18, 5, 22, WOOD, INK, 1.2, rx=1),
                                  rect(12, 10, 22, 10, STONE, INK, 1.5, rx=2),
                                  poly([(36, 8), (32, 18), (37, 18), (33, 28), (42, 15), (37, 15), (40, 8)],
                                       GOLD_LIGHT, INK, 1.0)]),
    # Cheaper buildings: a house and a falling price.
    "buildscost": (GREEN_OK, [poly([(6, 24), (18, 12), (30, 24)], RED, INK, 1.5),
                              rect(9, 24, 18, 14, CREAM, INK, 1.5), rect(15, 29, 6, 9, WOOD, INK, 1.0),
                              arrow_down(37, 16, GOLD)]),
    # An extra worker: two heads.
    "twoworkers": (LEAF, [circle(17, 20, 7, SKIN, INK, 1.5), circle(31, 20, 7, SKIN, INK, 1.5),
                          path("M7 38 Q17 26 27 38 Z", WOOD, INK, 1.5), path("M21 38 Q31 26 41 38 Z", WOOD, INK, 1.5)]),
    # Better market deals: two coins swapping.
    "market": (GOLD_DARK, [circle(17, 19, 8, GOLD, INK, 1.5), circle(31, 29, 8, GOLD_LIGHT, INK, 1.5),
                           path("M12 33 Q10 40 20 40", "none", WHITE, 2.5), path("M36 15 Q38 8 28 8", "none", WHITE, 2.5)]),
    # Cheaper fights: a sword and a falling price.
    "enemycost": (RED_DARK, [line(12, 36, 30, 10, STONE, 4.5), line(12, 36, 30, 10, INK, 1.0),
                             line(10, 28, 20, 38, GOLD, 3.5), arrow_down(36, 18, GOLD)]),
    # Shorter in-level bonus charging: a clock with a turning arrow.
    "levelbonuscooldown": (MAGIC, [circle(24, 25, 13, CREAM, INK, 1.5), line(24, 25, 24, 16, INK, 2.0),
                                   line(24, 25, 31, 25, INK, 2.0),
                                   path("M8 14 Q14 4 26 6", "none", WHITE, 2.5),
                                   poly([(26, 2), (31, 7), (25, 10)], WHITE, None, 0)]),
    # Longer in-level bonuses: an hourglass and a plus.
    "levelbonusduration": (BLUE_DARK, [poly([(12, 8), (30, 8), (21, 24), (30, 40), (12, 40), (21, 24)], CREAM, INK, 1.5),
                                       poly([(15, 36), (27, 36), (21, 28)], GOLD, None, 0),
                                       rect(34, 12, 4, 14, WHITE, None, 0), rect(29, 17, 14, 4, WHITE, None, 0)]),
}


def drop_point():
    """Where a prize lands when its bonus has no icon yet: a faint ring."""
    return icon(48, [circle(24, 24, 20, WHITE, GREY, 2.0, opacity=0.35)], pixels=96)


def icon_frame():
    """The dark plate under a bonus icon and its time."""
    return icon(60, [rect(2, 2, 56, 56, "#2A2320", STONE_DARK, 2.0, rx=10, opacity=0.8)], pixels=120)


PICTURES["Rewards/star_on"] = lambda: star(True)
PICTURES["Rewards/star_off"] = lambda: star(False)
PICTURES["Rewards/chest_closed"] = lambda: chest(False)
PICTURES["Rewards/chest_open"] = lambda: chest(True)
PICTURES["Rewards/drop_point"] = drop_point
PICTURES["Rewards/icon_frame"] = icon_frame
for key, (colour, drawing) in BONUSES.items():
    PICTURES[f"Rewards/bonus_{key}"] = (lambda colour=colour, drawing=drawing: badge(colour, drawing))


def bubble(width, height, tail):
    """A speech bubble declared at its size in pixels; `tail` puts a point under its right part."""
    items = [f'<rect x="3" y="3" width="{width - 6}" height="{height - 6 - (14 if tail else 0)}" rx="16" '
             f'fill="{CREAM}" stroke="{INK}" stroke-width="3"/>']
    if tail:
        bottom = height - 17
        items.append(f'<path d="M{width - 90} {bottom - 2} L{width - 60} {height - 2} L{width - 60} {bottom - 2} Z" '
                     f'fill="{CREAM}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
        items.append(f'<rect x="{width - 92}" y="{bottom - 6}" width="36" height="5" fill="{CREAM}"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">' + "".join(items) + "</svg>\n")


def puff():
    """An empty chest's or an expired bonus's puff of dust."""
    return icon(60, [circle(22, 34, 14, STONE, INK, 1.2, opacity=0.9), circle(38, 32, 13, STONE, INK, 1.2, opacity=0.9),
                     circle(30, 22, 14, "#C9CED2", INK, 1.2, opacity=0.9), circle(25, 19, 5, WHITE, None, 0, opacity=0.5)],
                pixels=120)


PICTURES["Rewards/hint_bubble"] = lambda: bubble(360, 120, True)
PICTURES["Rewards/tooltip"] = lambda: bubble(320, 96, False)
PICTURES["Rewards/puff"] = puff
