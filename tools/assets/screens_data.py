"""The packaged pictures that screens read as files: the splash list with its picture, and the
concept-art gallery's ten pictures for each language, drawn pixel by pixel as PNG."""

import json

import logos

WIDTH = 480
HEIGHT = 270


def canvas(colour):
    return [[(*colour, 255) for _ in range(WIDTH)] for _ in range(HEIGHT)]


def fill_rect(pixels, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(HEIGHT, y1)):
        for x in range(max(0, x0), min(WIDTH, x1)):
            pixels[y][x] = (*colour, 255)


def fill_circle(pixels, cx, cy, r, colour):
    for y in range(max(0, cy - r), min(HEIGHT, cy + r + 1)):
        for x in range(max(0, cx - r), min(WIDTH, cx + r + 1)):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                pixels[y][x] = (*colour, 255)


def fill_triangle(pixels, apex_x, apex_y, half, base_y, colour):
    for y in range(max(0, apex_y), min(HEIGHT, base_y)):
        spread = half * (y - apex_y) // max(1, base_y - apex_y)
        for x in range(max(0, apex_x - spread), min(WIDTH, apex_x + spread + 1)):
            pixels[y][x] = (*colour, 255)


# Sky, ground, and what stands on it: one sketch of the campaign's places per picture.
SKIES = [(142, 197, 232), (242, 178, 122), (109, 127, 184), (158, 210, 198), (232, 160, 160),
         (184, 160, 224), (46, 63, 110), (244, 213, 141), (120, 170, 210), (200, 120, 90)]
GROUNDS = [(125, 179, 90), (63, 127, 176), (138, 122, 90), (90, 150, 70), (160, 140, 100)]


def concept(index, locale):
    pixels = canvas(SKIES[index])
    fill_circle(pixels, 400, 52, 26, (248, 224, 112) if index % 4 != 2 else (232, 232, 240))
    fill_rect(pixels, 0, 190, WIDTH, HEIGHT, GROUNDS[index % len(GROUNDS)])
    # A road across the ground, the game's own mark.
    fill_rect(pixels, 0, 220, WIDTH, 236, (200, 180, 130))
    for x in range(10, WIDTH, 40):
        fill_rect(pixels, x, 226, x + 18, 230, (244, 233, 201))
    kind = index % 5
    if kind == 0:
        for x in (80, 140, 330, 390):
            fill_rect(pixels, x - 4, 160, x + 4, 192, (107, 74, 42))
            fill_circle(pixels, x, 150, 22, (60, 130, 60))
    elif kind == 1:
        fill_rect(pixels, 170, 120, 310, 192, (176, 164, 144))
        for x in range(170, 310, 28):
            fill_rect(pixels, x, 108, x + 18, 122, (176, 164, 144))
        fill_rect(pixels, 226, 150, 254, 192, (94, 59, 28))
    elif kind == 2:
        fill_triangle(pixels, 150, 70, 110, 192, (120, 110, 100))
        fill_triangle(pixels, 320, 90, 120, 192, (100, 95, 90))
        fill_triangle(pixels, 150, 70, 24, 100, (244, 244, 250))
    elif kind == 3:
        fill_rect(pixels, 150, 170, 330, 196, (138, 90, 47))
        fill_rect(pixels, 236, 80, 242, 172, (80, 50, 30))
        fill_triangle(pixels, 250, 86, 50, 166, (255, 246, 216))
    else:
        fill_circle(pixels, 240, 160, 34, (242, 194, 48))
        for x in (170, 310):
            fill_rect(pixels, x - 8, 140, x + 8, 192, (194, 68, 58) if x < 240 else (122, 79, 160))
            fill_circle(pixels, x, 130, 10, (240, 200, 160))
    # The picture's number in the corner, and a band of the language's logo colours.
    band = logos.LOGOS[locale][1]
    fill_rect(pixels, 0, 0, WIDTH, 8, band)
    for i in range(index + 1):
        fill_rect(pixels, 12 + i * 14, 16, 22 + i * 14, 26, (244, 233, 201))
    return pixels


def splash():
    word, background, road, letters = logos.LOGOS["en"]
    small = logos.logo_pixels(word, background, road, letters, False)
    scale = 4
    return [[small[y // scale][x // scale] for x in range(len(small[0]) * scale)]
            for y in range(len(small) * scale)]


SPLASHES = {"splashes": [{"pic": "splash_clearway.png", "time": 2, "clickable": 1}]}


def write(root):
    written = []
    folder = root / "data" / "Splash"
    logos.write_png(folder / "splash_clearway.png", splash())
    written.append(folder / "splash_clearway.png")
    (folder / "splashes.txt").write_text(json.dumps(SPLASHES, indent=2) + "\n")
    written.append(folder / "splashes.txt")
    concepts = root / "data" / "EXTRAS" / "Concepts"
    for locale in ("en", "ru"):
        for index in range(10):
            target = concepts / f"{locale}_concepts_{index + 1:02}.png"
            logos.write_png(target, concept(index, locale))
            written.append(target)
    return written
