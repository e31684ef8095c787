"""The tutorial's arrow and the level guide: the bobbing arrow that points at a map object or a
button, the guide button and window frame, and the guide pages of a few early levels.

The arrow points up; the tutorial turns it towards its target. The guide pages are JPEG pictures
in the packaged data (`Guide/LevelNN/<name>.jpg`), drawn with Pillow when it is installed:
`python3 tools/assets/guides.py --pages` writes them.
"""

import sys
from pathlib import Path

import interface
from svg import CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, INK, WOOD, WOOD_DARK

PICTURES = {}


def _document(width, height, items):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width * 2}" height="{height * 2}" '
            f'viewBox="0 0 {width} {height}">' + "".join(items) + "</svg>\n")


def arrow():
    """A fat golden arrow pointing up, 40 by 56 units."""
    points = "20,2 38,24 27,24 27,54 13,54 13,24 2,24"
    return _document(40, 56, [
        f'<polygon points="{points}" fill="{GOLD}" stroke="{INK}" stroke-width="2.4" stroke-linejoin="round"/>',
        f'<polygon points="20,8 31,21 20,21" fill="{GOLD_LIGHT}"/>',
        f'<rect x="16" y="26" width="5" height="25" fill="{GOLD_LIGHT}"/>',
        f'<rect x="22" y="26" width="4" height="25" fill="{GOLD_DARK}" opacity="0.5"/>'])


def guide_button():
    """An open book with a question mark: the level's guide."""
    return _document(64, 56, [
        f'<rect x="3" y="3" width="58" height="50" rx="10" fill="{WOOD}" stroke="{INK}" stroke-width="2.5"/>',
        f'<path d="M10 14 Q21 10 32 15 L32 45 Q21 40 10 44 Z" fill="{CREAM}" stroke="{INK}" stroke-width="1.6"/>',
        f'<path d="M54 14 Q43 10 32 15 L32 45 Q43 40 54 44 Z" fill="{CREAM}" stroke="{INK}" stroke-width="1.6"/>',
        f'<text x="43" y="37" font-family="DejaVu Sans" font-weight="bold" font-size="22" '
        f'text-anchor="middle" fill="{WOOD_DARK}">?</text>',
        f'<path d="M14 22 L27 22 M14 28 L27 28 M14 34 L25 34" stroke="{WOOD_DARK}" stroke-width="1.6"/>'])


PICTURES["Hud/tutorial_arrow"] = arrow
PICTURES["Hud/guide"] = guide_button
PICTURES["UI/window_760x560"] = lambda: interface.window(760, 560)
PICTURES["UI/button_page_48x48"] = lambda: interface.button(48, 48, "#2F8A5F", "#57B37F", "#1E6242")


# --- the guide pages ---------------------------------------------------------------------------------

GRASS_RGB = (125, 176, 90)
GRASS_DARK_RGB = (98, 150, 70)
INK_RGB = (59, 39, 24)
LEAF_RGB = (78, 154, 62)
LEAF_LIGHT_RGB = (124, 194, 90)
BARK_RGB = (138, 90, 52)
WOOD_RGB = (192, 133, 72)
WOOD_LIGHT_RGB = (224, 170, 108)
BERRY_RGB = (194, 48, 74)
CANVAS_RGB = (239, 221, 183)
CANVAS_DARK_RGB = (201, 174, 130)
SKIN_RGB = (242, 194, 155)
BLUE_RGB = (70, 110, 190)
GOLD_RGB = (242, 193, 78)
WHITE_RGB = (255, 255, 255)

WIDTH, HEIGHT = 480, 300


def _ground(draw):
    draw.rectangle([0, 0, WIDTH, HEIGHT], fill=GRASS_RGB)
    for x in range(10, WIDTH, 46):
        for y in range(12, HEIGHT, 38):
            draw.line([x + (y % 20), y, x + (y % 20) + 6, y - 6], fill=GRASS_DARK_RGB, width=2)


def _worker(draw, x, y):
    """A worker standing with his feet at (x, y)."""
    draw.rectangle([x - 9, y - 34, x + 9, y - 8], fill=BLUE_RGB, outline=INK_RGB, width=2)
    draw.ellipse([x - 9, y - 52, x + 9, y - 34], fill=SKIN_RGB, outline=INK_RGB, width=2)
    draw.line([x - 5, y - 8, x - 6, y], fill=INK_RGB, width=4)
    draw.line([x + 5, y - 8, x + 6, y], fill=INK_RGB, width=4)


def _tap(draw, x, y):
    """A pointing hand's mark: rings where the player taps."""
    for r in (10, 20):
        draw.ellipse([x - r, y - r, x + r, y + r], outline=WHITE_RGB, width=3)


def _flow(draw, x0, x1, y):
    """An arrow from one part of the picture to the next."""
    draw.line([x0, y, x1 - 12, y], fill=WHITE_RGB, width=7)
    draw.polygon([(x1, y), (x1 - 16, y - 12), (x1 - 16, y + 12)], fill=WHITE_RGB)


def _tree(draw, x, y):
    draw.rectangle([x - 9, y - 50, x + 9, y], fill=BARK_RGB, outline=INK_RGB, width=2)
    draw.ellipse([x - 42, y - 130, x + 42, y - 40], fill=LEAF_RGB, outline=INK_RGB, width=3)
    draw.ellipse([x - 24, y - 118, x + 8, y - 90], fill=LEAF_LIGHT_RGB)


def _logs(draw, x, y):
    for i, dy in enumerate((0, -18, -36)):
        dx = 9 if i == 2 else 0
        draw.rounded_rectangle([x - 34 + dx, y + dy - 16, x + 34 - dx, y + dy], 8, fill=WOOD_RGB,
                               outline=INK_RGB, width=2)
        draw.ellipse([x + 24 - dx, y + dy - 16, x + 38 - dx, y + dy], fill=WOOD_LIGHT_RGB, outline=INK_RGB,
                     width=2)


def _bush(draw, x, y):
    draw.ellipse([x - 48, y - 70, x + 48, y], fill=LEAF_RGB, outline=INK_RGB, width=3)
    for bx, by in ((-22, -44), (4, -52), (22, -32), (-6, -24), (-30, -22)):
        draw.ellipse([x + bx - 7, y + by - 7, x + bx + 7, y + by + 7], fill=BERRY_RGB, outline=INK_RGB)


def _basket(draw, x, y):
    draw.polygon([(x - 34, y - 34), (x + 34, y - 34), (x + 26, y), (x - 26, y)], fill=WOOD_RGB,
                 outline=INK_RGB)
    for bx in (-18, -4, 10, 22):
        draw.ellipse([x + bx - 8, y - 48, x + bx + 8, y - 32], fill=BERRY_RGB, outline=INK_RGB)


def _tent(draw, x, y):
    draw.polygon([(x - 64, y), (x, y - 96), (x + 64, y)], fill=CANVAS_RGB, outline=INK_RGB)
    draw.polygon([(x - 16, y), (x, y - 42), (x + 16, y)], fill=CANVAS_DARK_RGB, outline=INK_RGB)
    draw.line([(x, y - 96), (x, y - 116)], fill=INK_RGB, width=3)
    draw.polygon([(x, y - 116), (x + 22, y - 109), (x, y - 102)], fill=BERRY_RGB)


def _coin(draw, x, y):
    draw.ellipse([x - 14, y - 14, x + 14, y + 14], fill=GOLD_RGB, outline=INK_RGB, width=2)


def page_tree(draw):
    """Tap a tree: a worker chops it and brings wood."""
    _tree(draw, 110, 250)
    _tap(draw, 110, 160)
    _worker(draw, 165, 252)
    _flow(draw, 205, 300, 200)
    _logs(draw, 380, 240)


def page_bush(draw):
    """Tap a berry bush: a worker picks the berries and brings food."""
    _bush(draw, 110, 240)
    _tap(draw, 110, 200)
    _worker(draw, 175, 245)
    _flow(draw, 215, 300, 200)
    _basket(draw, 380, 240)


def page_camp(draw):
    """The camp: the workers start from it and bring everything back to it."""
    _tent(draw, 240, 250)
    _worker(draw, 120, 255)
    _worker(draw, 360, 255)
    _flow(draw, 140, 180, 180)
    _flow(draw, 340, 300, 180)
    _coin(draw, 240, 70)


GUIDES = {
    "Level04": {"camp": page_camp, "tree": page_tree, "bush": page_bush},
    "Level05": {"camp": page_camp, "tree": page_tree},
    "Level06": {"camp": page_camp, "tree": page_tree},
}


def write_pages(root):
    from PIL import Image, ImageDraw  # only the guide pages need Pillow

    written = []
    for level, pages in GUIDES.items():
        for name, draw_page in pages.items():
            image = Image.new("RGB", (WIDTH, HEIGHT))
            draw = ImageDraw.Draw(image)
            _ground(draw)
            draw_page(draw)
            target = root / "data" / "Guide" / level / f"{name}.jpg"
            target.parent.mkdir(parents=True, exist_ok=True)
            image.save(target, quality=90)
            written.append(target)
    return written


if __name__ == "__main__" and "--pages" in sys.argv:
    for written_file in write_pages(Path(__file__).resolve().parents[2]):
        print(written_file)
