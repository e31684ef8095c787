"""Small helpers that write the game's flat vector pictures as SVG text.

Every picture is drawn in world units with the origin at the object's position and y pointing down
(SVG's own direction). The file declares twice its size in pixels, so the renderer rasterises it at
two pixels per world unit; see assets/ART.md for the rules.
"""

PIXELS_PER_UNIT = 2

# The palette: every picture takes its colours from here.
INK = "#3B2718"  # the outline of everything
SHADOW = "#1E140C"  # ground shadows, drawn at SHADOW_OPACITY
SHADOW_OPACITY = 0.22

GRASS = "#7DB05A"
LEAF = "#4E9A3E"
LEAF_LIGHT = "#7CC25A"
LEAF_DARK = "#2F6B2E"
BARK = "#8A5A34"
BARK_DARK = "#5E3B22"
WOOD = "#C08548"
WOOD_LIGHT = "#E0AA6C"
WOOD_DARK = "#7E4E28"
STONE = "#A3A9AE"
STONE_LIGHT = "#CDD2D6"
STONE_DARK = "#6E757B"
GOLD = "#F2C14E"
GOLD_LIGHT = "#FFE594"
GOLD_DARK = "#B7862A"
RED = "#D9483B"
RED_DARK = "#9C2E25"
BERRY = "#C2304A"
CANVAS = "#EFDDB7"
CANVAS_DARK = "#C9AE82"
ROOF = "#B8483A"
ROOF_DARK = "#87302A"
WATER = "#4FA3D9"
WATER_LIGHT = "#9AD6F2"
WATER_DARK = "#2E6F9E"
MAGIC = "#8A5CC2"
MAGIC_LIGHT = "#D4B8F5"
FIRE = "#F08A2C"
FIRE_LIGHT = "#FFD25A"
SOIL = "#8C6239"
SOIL_DARK = "#5F3F22"
SKIN = "#F2C29B"
SKIN_DARK = "#D49A74"
WHITE = "#FFFFFF"
CREAM = "#FFF6D8"
GREEN_OK = "#3FA34D"
BLUE = "#3C78C8"
BLUE_DARK = "#244E8A"
GREY = "#8E8E8E"
DARK = "#2A2320"

# Outline widths in world units, by the size of what is drawn.
LINE_OBJECT = 2.0
LINE_CHARACTER = 1.3
LINE_ICON = 1.2


def num(value):
    """A number as short SVG text, the same on every run."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def _style(fill, stroke, width, opacity, extra):
    parts = [f'fill="{fill}"']
    if stroke:
        parts.append(f'stroke="{stroke}" stroke-width="{num(width)}" stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None:
        parts.append(f'opacity="{num(opacity)}"')
    if extra:
        parts.append(extra)
    return " ".join(parts)


def path(d, fill="none", stroke=INK, width=LINE_OBJECT, opacity=None, extra=""):
    return f'<path d="{d}" {_style(fill, stroke, width, opacity, extra)}/>'


def poly(points, fill="none", stroke=INK, width=LINE_OBJECT, opacity=None, closed=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points) + (" Z" if closed else "")
    return path(d, fill, stroke, width, opacity)


def line(x1, y1, x2, y2, stroke=INK, width=LINE_OBJECT, opacity=None):
    return path(f"M{num(x1)} {num(y1)} L{num(x2)} {num(y2)}", "none", stroke, width, opacity)


def circle(cx, cy, r, fill, stroke=INK, width=LINE_OBJECT, opacity=None):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {_style(fill, stroke, width, opacity, "")}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=LINE_OBJECT, opacity=None):
    return (f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" '
            f'{_style(fill, stroke, width, opacity, "")}/>')


def rect(x, y, w, h, fill, stroke=INK, width=LINE_OBJECT, rx=0.0, opacity=None):
    corner = f' rx="{num(rx)}"' if rx else ""
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{corner} '
            f'{_style(fill, stroke, width, opacity, "")}/>')


def group(items, transform=None, opacity=None):
    attributes = ""
    if transform:
        attributes += f' transform="{transform}"'
    if opacity is not None:
        attributes += f' opacity="{num(opacity)}"'
    return f"<g{attributes}>" + "".join(items) + "</g>"


def ground_shadow(cx, cy, rx, ry):
    """The soft shadow every standing thing casts straight down (light comes from the top left)."""
    return ellipse(cx, cy, rx, ry, SHADOW, stroke=None, opacity=SHADOW_OPACITY)


def document(width, height, items, centred=True):
    """A picture `width` x `height` world units; centred pictures put the origin in the middle."""
    left = -width / 2 if centred else 0
    top = -height / 2 if centred else 0
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(width * PIXELS_PER_UNIT)}" '
            f'height="{num(height * PIXELS_PER_UNIT)}" viewBox="{num(left)} {num(top)} {num(width)} {num(height)}">'
            + "".join(items) + "</svg>\n")


def box_for(hit):
    """The centred picture size that holds a hit rectangle [x, y, w, h] given with y up."""
    x, y, w, h = hit
    return 2 * max(abs(x), abs(x + w)), 2 * max(abs(y), abs(y + h))


def picture_registry(pictures):
    """The decorator `picture(name, hit)` that registers a drawing of `name` into `pictures`, sized
    from the hit rectangle `hit` ([x, y, w, h], y up) with the ground line at its bottom edge."""
    def picture(name, hit):
        def register(draw):
            width, height = box_for(hit)
            ground = -hit[1]
            pictures[name] = lambda: document(width, height, draw(ground))
            return draw
        return register
    return picture


def icon(size, items, pixels=None):
    """An interface picture with the origin at its top-left corner; drawn into its rectangle's size."""
    scale = (pixels or size * PIXELS_PER_UNIT)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(scale)}" height="{num(scale)}" '
            f'viewBox="0 0 {num(size)} {num(size)}">' + "".join(items) + "</svg>\n")
