"""Jason, Medea, the workers and the enemies, with a frame for each pose of their animator clips.

A figure faces right (the renderer mirrors it for walking left) and stands with its feet on y = 18,
where the template puts its shadow. Arms are given as angles from straight down, forward positive.
"""

import math

from svg import (BLUE, DARK, GOLD, GOLD_DARK, INK, LINE_CHARACTER, MAGIC, MAGIC_LIGHT, RED, RED_DARK, SHADOW, SKIN,
                 SKIN_DARK, STONE_DARK, STONE_LIGHT, WHITE, WOOD, WOOD_DARK, circle, document, ellipse, group, line,
                 path, poly, rect)

FEET = 18.0
FRAME_WIDTH = 52
FRAME_HEIGHT = 52
W = LINE_CHARACTER


class Look:
    def __init__(self, tunic, tunic_dark, legs, scale, hair=None, headgear=None, cape=None, dress=False,
                 weapon="club"):
        self.tunic = tunic
        self.tunic_dark = tunic_dark
        self.legs = legs
        self.scale = scale
        self.hair = hair
        self.headgear = headgear
        self.cape = cape
        self.dress = dress
        self.weapon = weapon


WORKER = Look("#C98F4E", "#9C6A34", "#6B4A2E", 0.92, headgear="cap", weapon="club")
JASON = Look(RED, RED_DARK, "#7A4A26", 1.05, headgear="helmet", cape="#2F5FA8", weapon="sword")
MEDEA = Look(MAGIC, "#5E3A8C", MAGIC, 1.0, hair="#2E1F3A", headgear="circlet", dress=True, weapon="staff")


def towards(x, y, angle, length):
    """The point `length` away from (x, y) at `angle` degrees from straight down, forward positive."""
    a = math.radians(angle)
    return x + length * math.sin(a), y + length * math.cos(a)


def tool_items(kind, hand, angle):
    """A tool held in the hand, its handle along the arm."""
    hx, hy = hand
    tip = towards(hx, hy, angle, 11)
    items = []
    if kind in ("axe", "pick", "hammer", "shovel", "club", "sword", "staff"):
        length = {"sword": 14, "staff": 20, "shovel": 13, "club": 10}.get(kind, 11)
        tip = towards(hx, hy, angle, length)
        start = towards(hx, hy, angle, -3 if kind != "staff" else -8)
        colour = {"sword": STONE_LIGHT, "staff": WOOD_DARK}.get(kind, WOOD)
        items.append(line(start[0], start[1], tip[0], tip[1], stroke=INK, width=4.0))
        items.append(line(start[0], start[1], tip[0], tip[1], stroke=colour, width=2.2))
    ux, uy = math.sin(math.radians(angle)), math.cos(math.radians(angle))
    px, py = -uy, ux  # across the handle
    tx, ty = tip
    if kind == "axe":
        items.append(poly([(tx - ux * 1, ty - uy * 1), (tx + px * 6 - ux * 3, ty + py * 6 - uy * 3),
                           (tx + px * 6 + ux * 4, ty + py * 6 + uy * 4), (tx + ux * 2, ty + uy * 2)], STONE_LIGHT,
                          width=W))
    elif kind == "pick":
        items.append(path(f"M{tx - px * 7 - ux * 3:.2f} {ty - py * 7 - uy * 3:.2f} Q{tx + ux * 2:.2f} {ty + uy * 2:.2f} "
                          f"{tx + px * 7 - ux * 3:.2f} {ty + py * 7 - uy * 3:.2f}", stroke=INK, width=4.0))
        items.append(path(f"M{tx - px * 7 - ux * 3:.2f} {ty - py * 7 - uy * 3:.2f} Q{tx + ux * 2:.2f} {ty + uy * 2:.2f} "
                          f"{tx + px * 7 - ux * 3:.2f} {ty + py * 7 - uy * 3:.2f}", stroke=STONE_LIGHT, width=2.0))
    elif kind == "hammer":
        items.append(poly([(tx + px * 5, ty + py * 5), (tx - px * 5, ty - py * 5),
                           (tx - px * 5 + ux * 5, ty - py * 5 + uy * 5), (tx + px * 5 + ux * 5, ty + py * 5 + uy * 5)],
                          STONE_DARK, width=W))
    elif kind == "shovel":
        items.append(poly([(tx + px * 3.5, ty + py * 3.5), (tx - px * 3.5, ty - py * 3.5),
                           (tx - px * 2.5 + ux * 6, ty - py * 2.5 + uy * 6), (tx + ux * 8, ty + uy * 8),
                           (tx + px * 2.5 + ux * 6, ty + py * 2.5 + uy * 6)], STONE_LIGHT, width=W))
    elif kind == "sword":
        items.append(line(hx + px * 4, hy + py * 4, hx - px * 4, hy - py * 4, stroke=GOLD_DARK, width=2.4))
    elif kind == "staff":
        items.append(circle(tx, ty, 5.5, MAGIC_LIGHT, stroke=None, opacity=0.55))
        items.append(circle(tx, ty, 3.2, "#7CE0A0", width=W))
    elif kind == "club":
        items.append(circle(tx, ty, 3.2, WOOD, width=W))
    return items


def arm(shoulder, angle, look, length=9.0):
    hand = towards(shoulder[0], shoulder[1], angle, length)
    return ([line(shoulder[0], shoulder[1], hand[0], hand[1], stroke=INK, width=5.2),
             line(shoulder[0], shoulder[1], hand[0], hand[1], stroke=look.tunic, width=3.0),
             circle(hand[0], hand[1], 2.2, SKIN, width=1.0)], hand)


def leg(hip, angle, colour, length=11.0):
    foot = towards(hip[0], hip[1], angle, length)
    return [line(hip[0], hip[1], foot[0], foot[1], stroke=INK, width=5.4),
            line(hip[0], hip[1], foot[0], foot[1], stroke=colour, width=3.2),
            ellipse(foot[0] + 1.5, foot[1], 3.2, 1.8, DARK, width=0.8)]


def head(look, cx, cy, mood):
    items = []
    if look.hair and look.dress:
        items.append(path(f"M{cx - 6} {cy - 3} Q{cx - 10} {cy + 10} {cx - 5} {cy + 14} L{cx + 1} {cy + 6} Z",
                          look.hair, width=W))
    items.append(circle(cx, cy, 6.4, SKIN, width=W))
    items.append(circle(cx + 2.6, cy + 1.2, 1.0, SKIN_DARK, stroke=None))
    # eyes look forward; a happy face closes them into arcs
    if mood == "happy":
        items.append(path(f"M{cx + 1} {cy - 1} q1.2 -1.4 2.4 0", stroke=INK, width=0.9))
        items.append(path(f"M{cx + 0.5} {cy + 2.5} q2 2 4 0", stroke=INK, width=0.9))
    elif mood == "strain":
        items.append(line(cx + 1.2, cy - 1.6, cx + 3.6, cy - 0.6, stroke=INK, width=0.9))
        items.append(line(cx + 1.2, cy + 3, cx + 4, cy + 3, stroke=INK, width=0.9))
    else:
        items.append(circle(cx + 2.4, cy - 0.8, 0.95, INK, stroke=None))
        items.append(path(f"M{cx + 1.4} {cy + 2.8} q1.4 0.8 2.8 0", stroke=INK, width=0.8))
    if look.headgear == "cap":
        items.append(path(f"M{cx - 6.6} {cy - 1} Q{cx - 6} {cy - 8} {cx} {cy - 7.4} Q{cx + 6} {cy - 7} {cx + 6.8} "
                          f"{cy - 1.6} L{cx + 9} {cy - 1.2} Z", "#7A5230", width=W))
    elif look.headgear == "helmet":
        items.append(path(f"M{cx - 6.8} {cy + 1} Q{cx - 7} {cy - 8} {cx} {cy - 8} Q{cx + 7} {cy - 8} {cx + 6.8} "
                          f"{cy - 1} L{cx + 1} {cy - 1} L{cx + 1} {cy + 3} L{cx - 6.8} {cy + 3} Z", "#C8923A", width=W))
        items.append(path(f"M{cx - 7} {cy - 8} Q{cx - 2} {cy - 15} {cx + 4} {cy - 9} Q{cx - 1} {cy - 10} {cx - 7} "
                          f"{cy - 8} Z", RED, width=W))
    elif look.headgear == "circlet":
        items.append(path(f"M{cx - 6.6} {cy - 1} Q{cx - 6} {cy - 8} {cx} {cy - 7.6} Q{cx + 5} {cy - 7.4} {cx + 6.4} "
                          f"{cy - 3} Q{cx + 1} {cy - 4} {cx - 2} {cy - 1} Z", look.hair, width=W))
        items.append(path(f"M{cx - 5} {cy - 5.4} Q{cx} {cy - 7.4} {cx + 5} {cy - 5.6}", stroke=GOLD, width=1.4))
        items.append(circle(cx + 0.5, cy - 6.8, 1.2, "#7CE0A0", width=0.6))
    return items


# Poses: body lift, lean (degrees), back and front arm angles, back and front leg angles, tool, mood.
def pose(lift=0.0, lean=0.0, back=-20, front=25, leg_back=-8, leg_front=8, tool=None, mood="calm", tool_arm="front"):
    return dict(lift=lift, lean=lean, back=back, front=front, leg_back=leg_back, leg_front=leg_front, tool=tool,
                mood=mood, tool_arm=tool_arm)


def figure(look, p):
    s = look.scale
    lift = p["lift"]
    hip = (0.0, FEET - 11.0 - lift)
    shoulder_y = hip[1] - 12.0
    lean = math.radians(p["lean"])
    shoulder = (hip[0] + 12.0 * math.sin(lean), shoulder_y + 12.0 * (1 - math.cos(lean)))
    neck = (shoulder[0] + 1.0 * math.sin(lean), shoulder[1] - 1.0)
    items = []
    # far limbs first, behind the body
    if look.cape:
        items.append(path(f"M{shoulder[0] - 1:.2f} {shoulder[1]:.2f} Q{shoulder[0] - 10:.2f} {hip[1] + 2:.2f} "
                          f"{shoulder[0] - 9:.2f} {hip[1] + 5:.2f} L{hip[0] - 2:.2f} {hip[1] + 2:.2f} Z", look.cape,
                          width=W))
    back_arm, back_hand = arm((shoulder[0] - 1.5, shoulder[1] + 1), p["back"], _shade(look))
    if not look.dress:
        items += leg((hip[0] - 1.5, hip[1]), p["leg_back"], look.legs if look.legs != look.tunic else look.tunic_dark)
    if p["tool"] and p["tool_arm"] == "back":
        items += tool_items(p["tool"], back_hand, p["back"])
    items += back_arm
    if look.dress:
        spread = 2 + abs(p["leg_front"] - p["leg_back"]) * 0.12
        items.append(path(f"M{shoulder[0] - 4.5:.2f} {shoulder[1]:.2f} L{shoulder[0] + 4.5:.2f} {shoulder[1]:.2f} "
                          f"L{7 + spread:.2f} {FEET - lift - 1:.2f} L{-7 - spread:.2f} {FEET - lift - 1:.2f} Z",
                          look.tunic, width=W))
        items.append(path(f"M{shoulder[0] + 1:.2f} {shoulder[1] + 2:.2f} L{4 + spread:.2f} {FEET - lift - 1.5:.2f}",
                          stroke=look.tunic_dark, width=1.6))
        items.append(ellipse(-2.5, FEET - lift, 3, 1.6, DARK, width=0.8))
        items.append(ellipse(4.5, FEET - lift, 3, 1.6, DARK, width=0.8))
    else:
        items += leg((hip[0] + 1.5, hip[1]), p["leg_front"], look.legs)
        items.append(path(f"M{shoulder[0] - 5:.2f} {shoulder[1]:.2f} L{shoulder[0] + 5:.2f} {shoulder[1]:.2f} "
                          f"L{hip[0] + 6:.2f} {hip[1] + 3:.2f} L{hip[0] - 6:.2f} {hip[1] + 3:.2f} Z", look.tunic, width=W))
        items.append(line(hip[0] - 5.5, hip[1] - 1, hip[0] + 5.5, hip[1] - 1, stroke=look.tunic_dark, width=1.8))
    items += head(look, neck[0] + 0.5, neck[1] - 6.5, p["mood"])
    front_arm, front_hand = arm((shoulder[0] + 1.5, shoulder[1] + 1), p["front"], look)
    if p["tool"] and p["tool_arm"] == "front":
        items += tool_items(p["tool"], front_hand, p["front"])
    items += front_arm
    return [group(items, transform=f"translate(0 {FEET * (1 - s):.2f}) scale({s})")]


def _shade(look):
    return Look(look.tunic_dark, look.tunic_dark, look.legs, look.scale)


def clips(look):
    """Every frame of a character, by the animator's frame suffix."""
    weapon = look.weapon
    return {
        "idle01": pose(),
        "run01": pose(lean=8, back=40, front=-40, leg_back=-30, leg_front=30, lift=1.0),
        "run02": pose(lean=8, back=0, front=5, leg_back=-4, leg_front=6, lift=2.5),
        "run03": pose(lean=8, back=-40, front=40, leg_back=30, leg_front=-30, lift=1.0),
        "cut01": pose(lean=-6, back=200, front=210, leg_back=-14, leg_front=14, tool="axe", mood="strain"),
        "cut02": pose(lean=12, back=80, front=95, leg_back=-14, leg_front=14, tool="axe", mood="strain"),
        "mine01": pose(lean=-8, back=195, front=205, leg_back=-16, leg_front=16, tool="pick", mood="strain"),
        "mine02": pose(lean=14, back=60, front=70, leg_back=-16, leg_front=16, tool="pick", mood="strain"),
        "dig01": pose(lean=16, back=30, front=40, leg_back=-20, leg_front=18, tool="shovel", mood="strain", lift=-1.5),
        "dig02": pose(lean=2, back=80, front=110, leg_back=-12, leg_front=12, tool="shovel", mood="strain"),
        "build01": pose(lean=10, back=40, front=160, leg_back=-18, leg_front=22, tool="hammer", lift=-2.0),
        "build02": pose(lean=14, back=40, front=70, leg_back=-18, leg_front=22, tool="hammer", lift=-2.0),
        "attack01": pose(lean=-4, back=-30, front=190, leg_back=-18, leg_front=18, tool=weapon, mood="strain"),
        "attack02": pose(lean=14, back=-40, front=85, leg_back=-24, leg_front=26, tool=weapon, mood="strain"),
        "happy01": pose(back=160, front=170, mood="happy"),
        "happy02": pose(lift=4.0, back=140, front=140, leg_back=-18, leg_front=18, mood="happy"),
    }


PICTURES = {}
for who, look in (("worker", WORKER), ("jason", JASON), ("medea", MEDEA)):
    for suffix, p in clips(look).items():
        PICTURES[f"Characters/{who}_{suffix}"] = (lambda look=look, p=p: document(FRAME_WIDTH, FRAME_HEIGHT,
                                                                                  figure(look, p)))

PICTURES["Characters/shadow"] = lambda: document(28, 10, [ellipse(0, 0, 12, 3.6, SHADOW, stroke=None, opacity=0.3)])
PICTURES["Characters/boat"] = lambda: document(FRAME_WIDTH, FRAME_HEIGHT, [
    path(f"M-20 {FEET - 6} L20 {FEET - 6} Q16 {FEET + 6} 0 {FEET + 6} Q-16 {FEET + 6} -20 {FEET - 6} Z", WOOD, width=W),
    path(f"M-17 {FEET - 3} L17 {FEET - 3}", stroke=WOOD_DARK, width=1.2),
    path(f"M-24 {FEET + 5} q4 -2 8 0 M16 {FEET + 5} q4 -2 8 0", stroke="#9AD6F2", width=1.4)])


# --- enemies ----------------------------------------------------------------------------------------

def cyclops(attack):
    g = 43.0
    club_angle = 200 if attack else 60
    hand = towards(12, g - 52, club_angle, 14)
    tip = towards(hand[0], hand[1], club_angle, 18)
    items = [ellipse(0, g - 2, 22, 4, SHADOW, stroke=None, opacity=0.22),
             rect(-12, g - 24, 9, 22, "#7E9A6A", width=1.4), rect(3, g - 24, 9, 22, "#7E9A6A", width=1.4),
             path(f"M-18 {g - 58} Q0 {g - 66} 18 {g - 58} L16 {g - 22} L-16 {g - 22} Z", "#8FB07A", width=1.6),
             path(f"M-16 {g - 30} L16 {g - 30} L14 {g - 20} L-14 {g - 20} Z", "#8A5A34", width=1.4),
             circle(0, g - 68, 12, "#8FB07A", width=1.6),
             circle(0, g - 70, 6, WHITE, width=1.2), circle(1.5, g - 70, 3, "#B83A2A" if attack else DARK, stroke=None),
             line(-6, g - 78, 6, g - 76 if attack else g - 78, stroke=INK, width=1.8),
             path(f"M-5 {g - 61} Q0 {g - (56 if attack else 60)} 5 {g - 61}", "#5A2A20" if attack else "none", width=1.2),
             line(-18, g - 54, -22, g - 34, stroke=INK, width=6.0), line(-18, g - 54, -22, g - 34, stroke="#8FB07A", width=4),
             line(12, g - 52, hand[0], hand[1], stroke=INK, width=6.0),
             line(12, g - 52, hand[0], hand[1], stroke="#8FB07A", width=4),
             line(hand[0], hand[1], tip[0], tip[1], stroke=INK, width=7.5),
             line(hand[0], hand[1], tip[0], tip[1], stroke=WOOD, width=5.5)]
    if attack:
        items += [path("M-24 4 l-6 -4 M-24 12 l-8 0", stroke=INK, width=1.4)]
    return document(60, 86, items)


def ghost(attack):
    g = 35.0
    bottom = g - 8
    body = f"M-18 {bottom} L-18 {g - 40} Q-18 {g - 62} 0 {g - 62} Q18 {g - 62} 18 {g - 40} L18 {bottom} " \
           f"Q14 {bottom + 4} 11 {bottom} Q7 {bottom + 4} 4 {bottom} Q0 {bottom + 4} -4 {bottom} Q-7 {bottom + 4} -11 {bottom} " \
           f"Q-14 {bottom + 4} -18 {bottom} Z"
    items = [ellipse(0, g - 2, 14, 3, SHADOW, stroke=None, opacity=0.18),
             path(body, "#DCEBF5", width=1.6), path(f"M-12 {g - 44} Q-12 {g - 56} -2 {g - 58}", stroke=WHITE, width=2.4)]
    if attack:
        items += [path(f"M-18 {g - 36} L-26 {g - 44} M18 {g - 36} L26 {g - 44}", stroke=INK, width=5.0),
                  path(f"M-18 {g - 36} L-26 {g - 44} M18 {g - 36} L26 {g - 44}", stroke="#DCEBF5", width=3.0),
                  poly([(-9, g - 48), (-3, g - 45), (-9, g - 43)], BLUE, width=1.0),
                  poly([(9, g - 48), (3, g - 45), (9, g - 43)], BLUE, width=1.0),
                  ellipse(0, g - 34, 5, 6, "#3A4A6A", width=1.2)]
    else:
        items += [ellipse(-6, g - 46, 2.6, 3.6, "#3A4A6A", stroke=None), ellipse(6, g - 46, 2.6, 3.6, "#3A4A6A", stroke=None),
                  ellipse(0, g - 36, 3, 2, "#3A4A6A", stroke=None)]
    return document(56, 70, items)


def minotaur(attack):
    """A bull-headed brute with curved horns and an axe."""
    g = 45.0
    axe_angle = 205 if attack else 70
    hand = towards(14, g - 50, axe_angle, 14)
    tip = towards(hand[0], hand[1], axe_angle, 20)
    hide, hide_dark, horn = "#8A5A3C", "#5E3B26", "#EFE3C2"
    items = [ellipse(0, g - 2, 22, 4, SHADOW, stroke=None, opacity=0.22),
             rect(-12, g - 24, 9, 22, hide_dark, width=1.4), rect(3, g - 24, 9, 22, hide_dark, width=1.4),
             path(f"M-19 {g - 60} Q0 {g - 68} 19 {g - 60} L15 {g - 22} L-15 {g - 22} Z", hide, width=1.6),
             path(f"M-15 {g - 30} L15 {g - 30} L13 {g - 20} L-13 {g - 20} Z", "#B7862A", width=1.4),
             path(f"M-10 {g - 66} Q-24 {g - 70} -22 {g - 84} Q-18 {g - 74} -8 {g - 74} Z", horn, width=1.3),
             path(f"M10 {g - 66} Q24 {g - 70} 22 {g - 84} Q18 {g - 74} 8 {g - 74} Z", horn, width=1.3),
             ellipse(0, g - 68, 11, 10, hide, width=1.6),
             ellipse(0, g - 61, 7, 5, "#C9A07A", width=1.2),
             circle(-2.5, g - 61, 1.1, INK, stroke=None), circle(2.5, g - 61, 1.1, INK, stroke=None),
             circle(-4.5, g - 71, 1.8, "#B83A2A" if attack else DARK, stroke=None),
             circle(4.5, g - 71, 1.8, "#B83A2A" if attack else DARK, stroke=None),
             line(-19, g - 56, -23, g - 34, stroke=INK, width=6.0), line(-19, g - 56, -23, g - 34, stroke=hide, width=4),
             line(14, g - 50, hand[0], hand[1], stroke=INK, width=6.0),
             line(14, g - 50, hand[0], hand[1], stroke=hide, width=4),
             line(hand[0], hand[1], tip[0], tip[1], stroke=INK, width=4.5),
             line(hand[0], hand[1], tip[0], tip[1], stroke="#8A5A34", width=2.5),
             circle(tip[0], tip[1], 6, "#A3A9AE", width=1.3)]
    if attack:
        items += [path("M-26 4 l-6 -4 M-26 12 l-8 0", stroke=INK, width=1.4)]
    return document(60, 90, items)


FIRE_GLOW = "#FFD25A"


def golem(attack, lava):
    """A giant of stacked boulders; the lava golem is dark rock with glowing cracks."""
    g = 45.0
    rock, rock_light, crack = ("#4A4040", "#6A5C58", "#F08A2C") if lava else ("#A3A9AE", "#CDD2D6", "#6E757B")
    reach = 26 if attack else 22
    items = [ellipse(0, g - 2, 24, 4, SHADOW, stroke=None, opacity=0.22),
             rect(-16, g - 22, 12, 20, rock, rx=3, width=1.5), rect(4, g - 22, 12, 20, rock, rx=3, width=1.5),
             path(f"M-22 {g - 62} L22 {g - 62} L18 {g - 20} L-18 {g - 20} Z", rock, width=1.7),
             path(f"M-18 {g - 58} L-4 {g - 58} L-8 {g - 40} L-16 {g - 40} Z", rock_light, stroke=None, opacity=0.7),
             rect(-11, g - 80, 22, 18, rock, rx=4, width=1.6),
             rect(-7, g - 74, 4, 3, FIRE_GLOW if lava else "#F2C14E", stroke=None),
             rect(3, g - 74, 4, 3, FIRE_GLOW if lava else "#F2C14E", stroke=None),
             path(f"M-8 {g - 52} L-2 {g - 44} L-6 {g - 34} M6 {g - 56} L10 {g - 46} L4 {g - 30}", stroke=crack,
                  width=2.2 if lava else 1.3),
             rect(-22 - (4 if attack else 0), g - 60, 10, reach, rock, rx=3, width=1.5),
             rect(12 + (4 if attack else 0), g - 60, 10, reach, rock, rx=3, width=1.5)]
    if attack:
        items += [path("M-30 4 l-6 -4 M-30 12 l-8 0", stroke=INK, width=1.4)]
    return document(64, 90, items)


PICTURES["minotaur"] = lambda: minotaur(False)
PICTURES["minotaur_attack"] = lambda: minotaur(True)
PICTURES["golem"] = lambda: golem(False, False)
PICTURES["golem_attack"] = lambda: golem(True, False)
PICTURES["golem_lava"] = lambda: golem(False, True)
PICTURES["golem_lava_attack"] = lambda: golem(True, True)
PICTURES["cyclops"] = lambda: cyclops(False)
PICTURES["cyclops_attack"] = lambda: cyclops(True)
PICTURES["ghost"] = lambda: ghost(False)
PICTURES["ghost_attack"] = lambda: ghost(True)
