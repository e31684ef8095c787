"""Pictures of the screens around the levels: the campaign map's pins, bases, wing, clouds, arrows
and comic buttons, and the comics' frames. Interface pictures are drawn into their rectangle."""

from svg import CREAM, INK, circle, document, ellipse, group, path, poly, rect

PICTURES = {}

PIN_COLOURS = {"gray": ("#9A9A92", "#C4C4BC"), "blue": ("#3A78C2", "#7FB2EA"),
               "green": ("#3C9A4E", "#86D08F"), "red": ("#C2443A", "#EE8A7F")}


def box(width, height, items, pixels=2):
    # An interface picture: its view box from the origin, two pixels per unit unless told.
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{pixels * width}" height="{pixels * height}" '
            f'viewBox="0 0 {width} {height}">' + "".join(items) + "</svg>\n")


def pin(base, light, hover):
    """A round map pin on a short stalk: the level's number is written over its head."""
    head = light if hover else base
    return box(64, 80, [
        ellipse(32, 74, 16, 5, "#1E140C", stroke="none", opacity=0.25),
        path("M32 76 L20 44 L44 44 Z", fill=head, width=2.5),
        circle(32, 32, 26, head, width=3),
        circle(32, 32, 19, CREAM, stroke="none", opacity=0.35),
        ellipse(23, 21, 7, 4, "#FFFFFF", stroke="none", opacity=0.6)])


def pin_light(colour):
    return box(96, 96, [circle(48, 48, 44, colour, stroke="none", opacity=0.35),
                        circle(48, 48, 34, colour, stroke="none", opacity=0.45)])


def base(stone, top):
    return box(96, 40, [ellipse(48, 24, 44, 14, stone, width=2.5), ellipse(48, 19, 38, 10, top, stroke="none")])


def wing():
    feathers = [path(f"M48 36 Q{48 - 10 - 9 * i} {30 - 6 * i} {4 + 6 * i} {10 + 7 * i}", fill="none", width=3)
                for i in range(3)]
    mirrored = [path(f"M48 36 Q{48 + 10 + 9 * i} {30 - 6 * i} {92 - 6 * i} {10 + 7 * i}", fill="none", width=3)
                for i in range(3)]
    return box(96, 44, [path("M48 38 Q20 34 4 8 Q30 14 48 30 Q66 14 92 8 Q76 34 48 38 Z", fill="#F2D27A", width=2.5),
                        *feathers, *mirrored])


def cloud(parts):
    return box(200, 100, [ellipse(x, y, rx, ry, "#FFFFFF", stroke="#D8E4EE", width=2) for x, y, rx, ry in parts])


def hills(width, height, tops, fill, line):
    """A band of rolling hills along the bottom of its box, one hump per top: the map's horizon.
    The band starts and ends at the same height, so copies placed side by side join up."""
    step = width / len(tops)
    base = height * 0.7
    d = f"M0 {height} L0 {base}"
    for i, top in enumerate(tops):
        d += f" Q{step * i + step / 2} {top} {step * (i + 1)} {base}"
    d += f" L{width} {height} Z"
    return box(width, height, [path(d, fill=fill, stroke=line, width=2)])


def sky_band(width, height):
    """The sky over the map's horizon, pale at the hills and deeper at the top."""
    return box(width, height, [rect(0, 0, width, height, "#A9D6F0", stroke="none"),
                               rect(0, 0, width, height * 0.45, "#8EC5E8", stroke="none")])


def arrow(left, fill, ring):
    tip = "M30 50 L62 22 L62 78 Z" if left else "M70 50 L38 22 L38 78 Z"
    return box(100, 100, [circle(50, 50, 44, ring, width=3), path(tip, fill=fill, width=3)])


def comics_button(open_book):
    pages = "#FFF8E2" if open_book else "#E8D9B0"
    return box(80, 80, [rect(6, 6, 68, 68, "#7A3E12", rx=12, width=2.5),
                        path("M16 20 L40 26 L64 20 L64 60 L40 66 L16 60 Z", fill=pages, width=2),
                        path("M40 26 L40 66", width=2),
                        *([circle(58, 18, 8, "#F2B84B", width=1.5)] if open_book else [])])


def flag():
    return box(40, 60, [path("M8 58 L8 4", width=3), path("M8 6 L36 14 L8 24 Z", fill="#D8432F", width=2)])


for name, (colour, light) in PIN_COLOURS.items():
    PICTURES[f"Map/pin_{name}"] = (lambda c=colour, l=light: pin(c, l, False))
    if name != "gray":
        PICTURES[f"Map/pin_{name}_a"] = (lambda c=colour, l=light: pin(c, l, True))
        PICTURES[f"Map/pin_light_{name}"] = (lambda l=light: pin_light(l))
PICTURES["Map/base1"] = lambda: base("#A89A82", "#C9BDA6")
PICTURES["Map/base2"] = lambda: base("#C9A040", "#F2D27A")
PICTURES["Map/wing"] = wing
PICTURES["Map/flag"] = flag
PICTURES["Map/cloud01"] = lambda: cloud([(60, 60, 48, 28), (110, 44, 52, 36), (150, 62, 40, 24)])
PICTURES["Map/cloud02"] = lambda: cloud([(50, 64, 40, 22), (96, 52, 50, 32), (148, 60, 42, 26)])
PICTURES["Map/cloud03"] = lambda: cloud([(70, 56, 60, 30), (130, 58, 50, 26)])
for side in ("left", "right"):
    PICTURES[f"Map/arrow_{side}"] = (lambda s=side: arrow(s == "left", "#F4E9C9", "#7A3E12"))
    PICTURES[f"Map/arrow_{side}_active"] = (lambda s=side: arrow(s == "left", "#FFFFFF", "#A0561E"))
    PICTURES[f"Map/arrow_{side}_pressed"] = (lambda s=side: arrow(s == "left", "#F2B84B", "#5E2E0C"))
PICTURES["Map/far_hills"] = lambda: hills(1800, 140, [-20, 30, 0, 45, -10, 25], "#5E9A44", "#4C8237")
PICTURES["Map/far_sky"] = lambda: sky_band(1400, 160)
PICTURES["Map/comics_off"] = lambda: comics_button(False)
PICTURES["Map/comics_on"] = lambda: comics_button(True)

# The comics' frames: a sky, a ground and the frame's subject. Each comic has its own light.
COMIC_SKIES = ["#8EC5E8", "#F2B27A", "#6D7FB8", "#9ED2C6", "#E8A0A0", "#B8A0E0", "#2E3F6E", "#F4D58D"]


def hero(x, y, tunic, scale=1.0):
    s = scale
    return group([ellipse(x, y + 2, 14 * s, 4 * s, "#1E140C", stroke="none", opacity=0.25),
                  rect(x - 9 * s, y - 40 * s, 18 * s, 28 * s, tunic, rx=5 * s, width=2),
                  circle(x, y - 50 * s, 10 * s, "#F0C8A0", width=2),
                  rect(x - 8 * s, y - 12 * s, 6 * s, 12 * s, "#6B4A2A", width=1.5),
                  rect(x + 2 * s, y - 12 * s, 6 * s, 12 * s, "#6B4A2A", width=1.5)])


def ship(x, y):
    return group([path(f"M{x - 90} {y} L{x + 90} {y} L{x + 60} {y + 36} L{x - 60} {y + 36} Z", fill="#8A5A2F", width=3),
                  path(f"M{x} {y} L{x} {y - 110}", width=4),
                  path(f"M{x + 4} {y - 104} L{x + 70} {y - 40} L{x + 4} {y - 30} Z", fill=CREAM, width=2.5)])


def castle(x, y):
    return group([rect(x - 70, y - 90, 140, 90, "#B0A490", width=3),
                  *[rect(x - 70 + 30 * i, y - 106, 20, 16, "#B0A490", width=2) for i in range(5)],
                  path(f"M{x - 18} {y} L{x - 18} {y - 40} Q{x} {y - 60} {x + 18} {y - 40} L{x + 18} {y} Z",
                       fill="#5E3B1C", width=2.5)])


def monster(x, y):
    return group([ellipse(x, y - 50, 44, 52, "#6E8B3D", width=3), circle(x, y - 70, 12, "#FFFFFF", width=2),
                  circle(x, y - 70, 5, INK, stroke="none"),
                  path(f"M{x - 20} {y - 34} L{x + 20} {y - 34}", width=3)])


def fleece(x, y):
    return group([ellipse(x, y - 40, 46, 30, "#F2C230", width=3),
                  *[circle(x - 30 + 15 * i, y - 56, 10, "#F8D860", width=2) for i in range(5)]])


SUBJECTS = [
    lambda: [hero(300, 380, "#C2443A"), hero(380, 380, "#7A4FA0"), castle(620, 380)],
    lambda: [ship(400, 360), hero(380, 350, "#C2443A", 0.8)],
    lambda: [monster(560, 380), hero(280, 380, "#C2443A")],
    lambda: [castle(300, 380), hero(560, 380, "#7A4FA0"), hero(620, 380, "#D8B27A")],
    lambda: [ship(500, 360), monster(200, 380)],
    lambda: [fleece(480, 380), hero(300, 380, "#C2443A"), hero(660, 380, "#7A4FA0")],
    lambda: [ship(460, 360), castle(760, 380)],
    lambda: [fleece(480, 330), hero(360, 380, "#C2443A"), hero(600, 380, "#7A4FA0"), castle(820, 380)],
]


def comic_frame(comic, frame):
    sky = COMIC_SKIES[comic - 1]
    ground = ["#7DB35A", "#3F7FB0", "#8A7A5A"][frame % 3]
    sun = [circle(820, 90, 46, "#F8E070", width=2.5)] if comic not in (3, 7) else [circle(820, 90, 40, "#E8E8F0", width=2)]
    items = [rect(0, 0, 960, 540, sky, stroke="none"), *sun,
             rect(0, 380, 960, 160, ground, stroke="none"), path("M0 380 L960 380", width=3)]
    subject = SUBJECTS[(comic - 1 + frame) % len(SUBJECTS)]()
    items.extend(subject)
    items.append(rect(4, 4, 952, 532, "none", width=8))
    # Full-screen frames are large already at one pixel per unit.
    return box(960, 540, items, pixels=1)


for comic in range(1, 9):
    for frame in range(3):
        PICTURES[f"Comics/comic{comic}_{frame + 1}"] = (lambda c=comic, f=frame: comic_frame(c, f))
