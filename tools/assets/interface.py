"""Window frames and buttons, one picture for each size the windows use, so corners and outlines
are never stretched. They declare their rectangle's size in pixels at the 1280x720 reference."""

from svg import CREAM, INK, num

PICTURES = {}

# The window sizes and the button sizes of each colour, as the window templates give them.
WINDOWS = [(580, 300), (580, 320), (600, 400), (620, 330), (620, 500), (440, 480)]
BUTTONS = {"green": ("#2F8A5F", "#57B37F", "#1E6242", [(210, 56), (220, 56), (220, 60), (240, 56), (300, 56)]),
           "brown": ("#8A5A2F", "#B07C48", "#5E3B1C", [(210, 56), (220, 56), (240, 56), (300, 56)])}


def document(width, height, items):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">' + "".join(items) + "</svg>\n")


def rounded(x, y, w, h, r, fill, stroke=None, width=0.0, opacity=None):
    outline = f' stroke="{stroke}" stroke-width="{num(width)}"' if stroke else ""
    alpha = f' opacity="{num(opacity)}"' if opacity is not None else ""
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" rx="{num(r)}" '
            f'fill="{fill}"{outline}{alpha}/>')


def window(width, height):
    """A parchment panel: a wooden rim, a thin inner line, light along the top edge."""
    return document(width, height, [
        rounded(3, 3, width - 6, height - 6, 18, "#9C6A34", INK, 4),
        rounded(11, 11, width - 22, height - 22, 12, "#F4E9C9"),
        rounded(11, 11, width - 22, 28, 12, CREAM, opacity=0.8),
        rounded(19, 19, width - 38, height - 38, 8, "none", "#C9AE82", 2),
        *[f'<circle cx="{x}" cy="{y}" r="4" fill="#E0AA6C" stroke="{INK}" stroke-width="1.5"/>'
          for x, y in ((7 + 4, 7 + 4), (width - 11, 11), (11, height - 11), (width - 11, height - 11))]])


def button(width, height, base, light, dark):
    """A raised button: darker lip underneath, lighter band on top."""
    return document(width, height, [
        rounded(2, 2, width - 4, height - 4, 12, dark, INK, 3),
        rounded(4, 3, width - 8, height - 11, 10, base),
        rounded(12, 7, width - 24, 8, 4, light, opacity=0.9)])


for w, h in WINDOWS:
    PICTURES[f"UI/window_{w}x{h}"] = (lambda w=w, h=h: window(w, h))
for colour, (base, light, dark, sizes) in BUTTONS.items():
    for w, h in sizes:
        PICTURES[f"UI/button_{colour}_{w}x{h}"] = (lambda w=w, h=h, base=base, light=light, dark=dark:
                                                   button(w, h, base, light, dark))


def flag(stripes=None, cross=None):
    """A language's flag, 60x40: horizontal stripes top to bottom, or a cross on a field."""
    items = []
    if stripes:
        h = 36 / len(stripes)
        items += [f'<rect x="2" y="{num(2 + i * h)}" width="56" height="{num(h)}" fill="{c}"/>'
                  for i, c in enumerate(stripes)]
    if cross:
        field, bar = cross
        items += [f'<rect x="2" y="2" width="56" height="36" fill="{field}"/>',
                  f'<rect x="25" y="2" width="10" height="36" fill="{bar}"/>',
                  f'<rect x="2" y="15" width="56" height="10" fill="{bar}"/>']
    items.append(rounded(2, 2, 56, 36, 3, "none", INK, 2.5))
    return document(60, 40, items)


def check_mark():
    """The mark on the chosen language: a green disc with a white tick."""
    return document(32, 32, [
        f'<circle cx="16" cy="16" r="14" fill="#2F8A5F" stroke="{INK}" stroke-width="2"/>',
        '<path d="M9 16.5 L14 21.5 L23 11" fill="none" stroke="#FFFFFF" stroke-width="3.5" '
        'stroke-linecap="round" stroke-linejoin="round"/>'])


PICTURES["UI/flag_en"] = lambda: flag(cross=("#FFFFFF", "#C8102E"))
PICTURES["UI/flag_ru"] = lambda: flag(stripes=["#FFFFFF", "#1C3F94", "#D52B1E"])
PICTURES["UI/language_check"] = check_mark
