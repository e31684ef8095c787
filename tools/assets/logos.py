"""The two locales' logos, drawn pixel by pixel as PNG (a stand-in until the logos are drawn)."""

import struct
import zlib

# 5x7 letters of the logos.
GLYPHS = {
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "К": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "Л": ["..###", ".#..#", ".#..#", ".#..#", ".#..#", ".#..#", "#...#"],
    "И": ["#...#", "#...#", "#..##", "#.#.#", "##..#", "#...#", "#...#"],
    "Р": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "В": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "Э": [".###.", "#...#", "....#", "..###", "....#", "#...#", ".###."],
    "Й": [".#.#.", "#...#", "#..##", "#.#.#", "##..#", "#...#", "#...#"],
}

# locale: (word, background, road, letters)
LOGOS = {
    "en": ("CLEARWAY", (27, 58, 75), (47, 138, 95), (244, 233, 201)),
    "ru": ("КЛИРВЭЙ", (75, 38, 27), (138, 95, 47), (244, 233, 201)),
}

WIDTH = 256
HEIGHT = 128


def logo_pixels(word, background, road, letters, edition):
    pixels = [[(*background, 255) for _ in range(WIDTH)] for _ in range(HEIGHT)]
    # A road running across the lower part, with its dashed middle line.
    for y in range(88, 112):
        for x in range(WIDTH):
            pixels[y][x] = (*road, 255)
    for x in range(0, WIDTH, 24):
        for y in range(99, 101):
            for dx in range(12):
                if x + dx < WIDTH:
                    pixels[y][x + dx] = (*letters, 255)
    scale = 4
    width = len(word) * 6 * scale - scale
    left = (WIDTH - width) // 2
    top = 24
    for index, letter in enumerate(word):
        rows = GLYPHS[letter]
        for gy, row in enumerate(rows):
            for gx, cell in enumerate(row):
                if cell != "#":
                    continue
                for sy in range(scale):
                    for sx in range(scale):
                        pixels[top + gy * scale + sy][left + (index * 6 + gx) * scale + sx] = (*letters, 255)
    if edition:
        # The collector's edition carries a badge in the corner.
        for y in range(6, 30):
            for x in range(WIDTH - 46, WIDTH - 6):
                pixels[y][x] = (242, 184, 75, 255)
        for index, letter in enumerate("CE"):
            for gy, row in enumerate(GLYPHS[letter]):
                for gx, cell in enumerate(row):
                    if cell == "#":
                        for s in range(4):
                            x = WIDTH - 40 + index * 18 + gx * 2 + s % 2
                            y = 11 + gy * 2 + s // 2
                            pixels[y][x] = (*background, 255)
    return pixels


def write_png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(channel for pixel in row for channel in pixel) for row in pixels)
    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                     + chunk(b"IEND", b""))


def write(root):
    written = []
    for locale, (word, background, road, letters) in LOGOS.items():
        folder = root / "data" / f"Localization_{locale}"
        for name, edition in (("logo.png", False), ("logo_ce.png", True)):
            write_png(folder / name, logo_pixels(word, background, road, letters, edition))
            written.append(folder / name)
    return written
