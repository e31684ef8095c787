#!/usr/bin/env python3
"""Writes the game's placeholder sounds, locale logos and marker pictures, so every screen is audible and readable
before the real ones exist. Deterministic: the same files come out on every run.

    tools/make_placeholder_assets.py            # writes into the project
    tools/make_placeholder_assets.py --out DIR  # writes DIR/assets/... and DIR/data/...

Music and effects are 16-bit mono WAV at a low rate (small files for tones); logos are PNG.
"""

import argparse
import math
import random
import struct
import wave
import zlib
from pathlib import Path

RATE = 8000
AMPLITUDE = 0.45

# Semitone offsets of the scales the tracks use.
MAJOR = [0, 2, 4, 5, 7, 9, 11, 12]
MINOR = [0, 2, 3, 5, 7, 8, 10, 12]
PENTATONIC = [0, 2, 4, 7, 9, 12, 14, 16]

# name: (root MIDI note, scale, beats per minute, seconds, seed); each track a short loop.
MUSIC = {
    "music_main_menu": (60, MAJOR, 96, 4.0, 1),
    "music_comics": (57, MINOR, 80, 4.0, 2),
    "music_game_01": (62, PENTATONIC, 120, 4.0, 3),
    "music_game_02": (64, MAJOR, 132, 4.0, 4),
    "music_game_03": (55, PENTATONIC, 110, 4.0, 5),
    "music_game_04": (59, MINOR, 126, 4.0, 6),
    "music_game_05": (65, MAJOR, 104, 4.0, 7),
}


def frequency(midi_note):
    return 440.0 * 2.0 ** ((midi_note - 69) / 12.0)


def tone(freq, seconds, attack=0.01, release=0.08, harmonics=(1.0, 0.35, 0.15)):
    count = int(seconds * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / attack) * min(1.0, max(0.0, (seconds - t) / release))
        value = sum(weight * math.sin(2 * math.pi * freq * (k + 1) * t) for k, weight in enumerate(harmonics))
        out.append(envelope * value / sum(harmonics))
    return out


def noise(seconds, seed, decay=40.0):
    rng = random.Random(seed)
    count = int(seconds * RATE)
    return [rng.uniform(-1.0, 1.0) * math.exp(-decay * i / RATE) for i in range(count)]


def mix(into, samples, start, gain=1.0):
    begin = int(start * RATE)
    needed = begin + len(samples)
    if len(into) < needed:
        into.extend([0.0] * (needed - len(into)))
    for i, value in enumerate(samples):
        into[begin + i] += gain * value


def melody(root, scale, bpm, seconds, seed):
    rng = random.Random(seed)
    beat = 60.0 / bpm
    track = [0.0] * int(seconds * RATE)
    time = 0.0
    step = rng.randrange(len(scale))
    while time + beat / 2 <= seconds:
        length = beat if rng.random() < 0.7 else beat / 2
        step = max(0, min(len(scale) - 1, step + rng.choice([-2, -1, 1, 1, 2])))
        mix(track, tone(frequency(root + 12 + scale[step]), min(length, seconds - time)), time, 0.6)
        time += length
    # A bass note on every bar, the root and the fifth in turn.
    bar = beat * 4
    time = 0.0
    index = 0
    while time < seconds:
        note = root - 12 + (0 if index % 2 == 0 else 7)
        mix(track, tone(frequency(note), min(bar, seconds - time), release=0.2, harmonics=(1.0, 0.2)), time, 0.5)
        time += bar
        index += 1
    return track[: int(seconds * RATE)]


def fanfare():
    track = []
    for i, note in enumerate([60, 64, 67, 72]):
        mix(track, tone(frequency(note), 0.25 if i < 3 else 1.4, release=0.4), i * 0.22, 0.7)
    mix(track, tone(frequency(48), 2.1, release=0.6, harmonics=(1.0, 0.3)), 0.0, 0.4)
    return track


def click():
    track = []
    mix(track, noise(0.05, 11, decay=120.0), 0.0, 0.5)
    mix(track, tone(1600.0, 0.04, attack=0.002, release=0.03, harmonics=(1.0,)), 0.0, 0.6)
    return track


def glide(start, end, seconds, wobble=0.0):
    """A tone sliding from one frequency to another, with an optional vibrato."""
    count = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        freq = start + (end - start) * t / seconds
        freq *= 1.0 + wobble * math.sin(2 * math.pi * 7.0 * t)
        phase += 2 * math.pi * freq / RATE
        envelope = min(1.0, t / 0.01) * min(1.0, max(0.0, (seconds - t) / 0.1))
        out.append(envelope * (math.sin(phase) + 0.3 * math.sin(2 * phase)) / 1.3)
    return out


def portal_opened():
    track = []
    for i, note in enumerate([67, 71, 74, 79, 83]):
        mix(track, tone(frequency(note), 0.3, release=0.2), i * 0.08, 0.6)
    return track


def trap_snap():
    track = []
    mix(track, noise(0.25, 23, decay=18.0), 0.0, 0.7)
    mix(track, tone(110.0, 0.2, attack=0.002, release=0.15, harmonics=(1.0, 0.5)), 0.0, 0.6)
    return track


def enemy_die():
    track = []
    mix(track, glide(220.0, 70.0, 0.6), 0.0, 0.7)
    mix(track, noise(0.3, 31, decay=10.0), 0.0, 0.3)
    return track


def ghost_die():
    return glide(660.0, 180.0, 0.9, wobble=0.06)


def chime(notes, step=0.09, length=0.35):
    def make():
        track = []
        for i, note in enumerate(notes):
            mix(track, tone(frequency(note), length, release=0.25), i * step, 0.6)
        return track
    return make


def gate_opened():
    track = []
    mix(track, noise(0.25, 21, decay=18.0), 0.0, 0.4)
    mix(track, tone(frequency(43), 0.4, release=0.3, harmonics=(1.0, 0.4)), 0.0, 0.6)
    mix(track, chime([67, 71, 74])(), 0.15, 0.5)
    return track


def thud(seed, decay, note):
    def make():
        track = []
        mix(track, noise(0.12, seed, decay=decay), 0.0, 0.35)
        mix(track, tone(frequency(note), 0.12, release=0.08, harmonics=(1.0, 0.3)), 0.0, 0.5)
        return track
    return make


def buzz():
    return tone(frequency(40), 0.3, release=0.1, harmonics=(1.0, 0.6, 0.4, 0.3))


def tick():
    return tone(frequency(96), 0.05, attack=0.002, release=0.03, harmonics=(1.0,))


# Effect name: maker. Every effect a template or the code plays has its name here.
EFFECTS = {
    "buttonclick": click,
    "portal_opened": portal_opened,
    "trap02": trap_snap,
    "enemy_die": enemy_die,
    "ghost_die": ghost_die,
    "gate_opened": gate_opened,
    "altar_ready": chime([72, 76, 79, 84]),
    "bush_ready": chime([64, 69], step=0.07, length=0.2),
    "worker_cut": thud(31, 30.0, 50),
    "worker_dig": thud(32, 22.0, 43),
    "worker_mine": thud(33, 45.0, 62),
    "worker_build": thud(34, 35.0, 55),
    "worker_start_walk": chime([74], length=0.12),
    "medea_attack": thud(35, 15.0, 69),
    "jason_attack01": thud(36, 18.0, 45),
    "jason_attack02": thud(37, 18.0, 47),
    "jason_attack03": thud(38, 18.0, 50),
    "complete_task": chime([72, 76, 79]),
    "bonus_ready": chime([79, 84], step=0.08, length=0.25),
    "bonus_used": chime([84, 79, 72], step=0.06, length=0.25),
    "star_disappear": chime([67, 62], step=0.12, length=0.3),
    "no_enough_resources": buzz,
    "clock": tick,
}


def write_wav(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = AMPLITUDE * 32767 / peak
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(v * scale))) for v in samples))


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


def pin_pixels():
    """A map pin: a round head over a point, golden with a dark rim and a light centre."""
    width, height = 32, 48
    pixels = [[(0, 0, 0, 0) for _ in range(width)] for _ in range(height)]
    cx, cy, radius = 15.5, 15.5, 14.0
    for y in range(height):
        for x in range(width):
            d = math.hypot(x - cx, y - cy)
            # The point narrows from the head's width down to the bottom row.
            half = radius * (height - 1 - y) / (height - 1 - cy) if y > cy else -1.0
            inside = d <= radius or abs(x - cx) <= half
            if not inside:
                continue
            if d <= 5.0:
                pixels[y][x] = (255, 248, 220, 255)
            elif d >= radius - 2.0 and y <= cy or (y > cy and abs(x - cx) >= half - 2.0):
                pixels[y][x] = (120, 70, 10, 255)
            else:
                pixels[y][x] = (242, 184, 75, 255)
    return pixels


def dot_pixels(size=16):
    """A white disc that the blocked-way dots tint white or red."""
    centre = (size - 1) / 2
    return [[(255, 255, 255, 255) if math.hypot(x - centre, y - centre) <= size / 2 - 0.5 else (0, 0, 0, 0)
             for x in range(size)] for y in range(size)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=Path(__file__).resolve().parent.parent)
    root = parser.parse_args().out
    for name, (note, scale, bpm, seconds, seed) in MUSIC.items():
        write_wav(root / "assets" / "Music" / f"{name}.wav", melody(note, scale, bpm, seconds, seed))
    write_wav(root / "assets" / "Music" / "level_finish.wav", fanfare())
    for name, make in EFFECTS.items():
        write_wav(root / "assets" / "Sfx" / f"{name}.wav", make())
    write_png(root / "assets" / "Resources" / "pin.png", pin_pixels())
    write_png(root / "assets" / "Resources" / "nopepath.png", dot_pixels())
    for locale, (word, background, road, letters) in LOGOS.items():
        folder = root / "data" / f"Localization_{locale}"
        write_png(folder / "logo.png", logo_pixels(word, background, road, letters, False))
        write_png(folder / "logo_ce.png", logo_pixels(word, background, road, letters, True))


if __name__ == "__main__":
    main()
