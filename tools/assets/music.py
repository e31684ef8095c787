"""The music: each track composed here as note data (a chord progression, a bass, an accompaniment and
a melody drawn from a seeded source), written as a MIDI file, rendered with Debian's General MIDI
soundfont by fluidsynth and encoded to Ogg Vorbis by oggenc. Game tracks are short loops cut to a
whole number of bars; the level's finish is a fanfare."""

import random
import struct
import subprocess
import tempfile
import wave
from pathlib import Path

SOUNDFONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
RATE = 44100
TICKS = 480  # per beat

# General MIDI programs the tracks use.
PIANO, HARP, MARIMBA, XYLOPHONE, PIZZICATO, STRINGS, ACOUSTIC_BASS, PICKED_BASS = 0, 46, 12, 13, 45, 48, 32, 34
FLUTE, OBOE, CLARINET, PICCOLO, TRUMPET, FRENCH_HORN, BRASS, CELESTA, GUITAR, PAN_FLUTE = \
    73, 68, 71, 72, 56, 60, 61, 8, 24, 75
DRUMS = 9  # the percussion channel

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
DORIAN = [0, 2, 3, 5, 7, 9, 10]


class Track:
    def __init__(self, name, root, scale, bpm, progression, lead, pad, bass, comp, seed, bars_per_chord=1,
                 repeats=1, drums=None, swing=False):
        self.name = name
        self.root = root
        self.scale = scale
        self.bpm = bpm
        self.progression = progression  # scale degrees, one chord each
        self.lead, self.pad, self.bass, self.comp = lead, pad, bass, comp
        self.seed = seed
        self.bars_per_chord = bars_per_chord
        self.repeats = repeats
        self.drums = drums
        self.swing = swing


TRACKS = [
    Track("music_main_menu", 60, MAJOR, 92, [0, 4, 5, 3, 0, 3, 4, 4], FLUTE, STRINGS, ACOUSTIC_BASS, HARP, 11),
    Track("music_comics", 57, MINOR, 80, [0, 5, 2, 6, 0, 3, 4, 4], OBOE, STRINGS, ACOUSTIC_BASS, PIZZICATO, 12),
    Track("music_game_01", 62, MAJOR, 112, [0, 3, 4, 0, 5, 3, 4, 4], FLUTE, None, PICKED_BASS, MARIMBA, 13,
          drums="light"),
    Track("music_game_02", 64, MAJOR, 120, [0, 5, 3, 4, 0, 5, 1, 4], CLARINET, None, ACOUSTIC_BASS, PIZZICATO, 14,
          drums="light", swing=True),
    Track("music_game_03", 55, DORIAN, 104, [0, 3, 0, 4, 0, 3, 6, 4], PAN_FLUTE, STRINGS, PICKED_BASS, GUITAR, 15,
          drums="light"),
    Track("music_game_04", 59, MINOR, 116, [0, 5, 6, 4, 0, 5, 3, 4], OBOE, None, PICKED_BASS, XYLOPHONE, 16,
          drums="march"),
    Track("music_game_05", 65, MAJOR, 126, [0, 4, 5, 3, 1, 4, 0, 4], PICCOLO, STRINGS, ACOUSTIC_BASS, CELESTA, 17,
          drums="light"),
]


def degree_pitch(track, degree, octave=0):
    scale = track.scale
    return track.root + 12 * (octave + degree // len(scale)) + scale[degree % len(scale)]


def chord(track, degree):
    return [degree_pitch(track, degree + step) for step in (0, 2, 4)]


def compose(track):
    """(channel, program) per part and the notes: (start beat, length beats, channel, pitch, velocity)."""
    rng = random.Random(track.seed)
    notes = []
    parts = {0: track.lead, 1: track.comp, 2: track.bass}
    if track.pad is not None:
        parts[3] = track.pad
    beats_per_chord = 4 * track.bars_per_chord
    # A melody of two-bar phrases: the first half asks, the second answers and lands on the chord.
    motif = []
    for beat in range(beats_per_chord * 2):
        step = [0, 0.5] if rng.random() < 0.45 else [0]
        for half in step:
            motif.append((beat + half, 0.5 if len(step) == 2 else rng.choice([1, 1, 0.5]), rng.choice([0, 1, 2, 2, 4])))
    loop_beats = beats_per_chord * len(track.progression)
    for repeat in range(track.repeats):
        base = repeat * loop_beats
        for index, degree in enumerate(track.progression):
            start = base + index * beats_per_chord
            tones = chord(track, degree)
            # bass: root on one, fifth on three
            notes.append((start, 1.8, 2, tones[0] - 24, 92))
            notes.append((start + 2, 1.8, 2, tones[2] - 24 if tones[2] - 24 >= 28 else tones[0] - 24, 84))
            # accompaniment: the chord broken in eighths
            pattern = [0, 1, 2, 1, 0, 1, 2, 1] * track.bars_per_chord
            for k, which in enumerate(pattern):
                offset = k * 0.5
                if track.swing and k % 2 == 1:
                    offset += 0.16
                notes.append((start + offset, 0.45, 1, tones[which] + (12 if which == 0 and k % 4 == 0 else 0),
                              70 if k % 2 == 0 else 58))
            if track.pad is not None:
                for pitch in tones:
                    notes.append((start, beats_per_chord - 0.1, 3, pitch - 12, 46))
            # melody: the motif bent onto this chord's tones
            phrase_half = index % 2
            for beat, length, reach in motif:
                if phrase_half == 0 and beat >= beats_per_chord or phrase_half == 1 and beat < beats_per_chord:
                    continue
                local = beat - phrase_half * beats_per_chord
                degree_here = degree + (reach if (index + repeat) % 4 != 3 else reach // 2)
                if phrase_half == 1 and local >= beats_per_chord - 1:
                    degree_here = degree
                pitch = degree_pitch(track, degree_here, 1)
                if track.swing and local % 1 == 0.5:
                    local += 0.16
                notes.append((start + local, length * 0.95, 0, pitch, 96 if local % 2 == 0 else 84))
    if track.drums:
        total = loop_beats * track.repeats
        for beat in range(int(total)):
            if track.drums == "march":
                notes.append((beat, 0.2, DRUMS, 38 if beat % 2 else 36, 60 if beat % 2 else 76))
            else:
                notes.append((beat, 0.2, DRUMS, 36 if beat % 4 == 0 else 42, 64 if beat % 4 == 0 else 38))
                notes.append((beat + 0.5, 0.2, DRUMS, 70, 34))
    return parts, notes, loop_beats * track.repeats


def fanfare():
    """The level's finish: a brass fanfare over a drum roll, about four seconds."""
    parts = {0: TRUMPET, 1: FRENCH_HORN, 2: BRASS}
    notes = []
    for start, length, pitch in [(0, 0.33, 67), (0.33, 0.33, 67), (0.66, 0.33, 67), (1.0, 1.0, 72), (2.0, 0.5, 71),
                                 (2.5, 0.5, 72), (3.0, 3.0, 76)]:
        notes.append((start, length, 0, pitch, 110))
    for start, length, pitch in [(1.0, 2.0, 64), (3.0, 3.0, 67)]:
        notes.append((start, length, 1, pitch, 90))
    for start, length, pitch in [(1.0, 2.0, 48), (3.0, 3.0, 60)]:
        notes.append((start, length, 2, pitch, 96))
    for k in range(12):
        notes.append((k * 0.083, 0.08, DRUMS, 38, 40 + k * 4))
    notes.append((1.0, 0.5, DRUMS, 49, 110))
    notes.append((3.0, 0.5, DRUMS, 49, 110))
    return parts, notes, 7.0


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def midi_file(parts, notes, bpm):
    events = []
    for channel, program in parts.items():
        events.append((0, 0, bytes([0xC0 | channel, program])))
        events.append((0, 0, bytes([0xB0 | channel, 91, 40])))  # a little reverb
    for start, length, channel, pitch, velocity in notes:
        on = int(round(start * TICKS))
        off = int(round((start + length) * TICKS))
        events.append((on, 1, bytes([0x90 | channel, pitch, velocity])))
        events.append((off, 0, bytes([0x80 | channel, pitch, 0])))
    events.sort(key=lambda e: (e[0], e[1], e[2]))
    tempo = 60_000_000 // bpm
    body = b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")
    now = 0
    for tick, _, data in events:
        body += varlen(tick - now) + data
        now = tick
    body += b"\x00\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS) + b"MTrk" + struct.pack(">I", len(body)) + body


def render(midi_bytes, seconds, target, serial):
    """fluidsynth to a WAV cut to `seconds`, then oggenc with a fixed stream serial."""
    with tempfile.TemporaryDirectory() as scratch:
        folder = Path(scratch)
        (folder / "song.mid").write_bytes(midi_bytes)
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "1.0", "-r", str(RATE), "-F", str(folder / "full.wav"),
                        str(SOUNDFONT), str(folder / "song.mid")], check=True, stdout=subprocess.DEVNULL)
        with wave.open(str(folder / "full.wav"), "rb") as full:
            channels, width = full.getnchannels(), full.getsampwidth()
            frames = full.readframes(min(full.getnframes(), int(seconds * RATE)))
        with wave.open(str(folder / "cut.wav"), "wb") as cut:
            cut.setnchannels(channels)
            cut.setsampwidth(width)
            cut.setframerate(RATE)
            cut.writeframes(frames)
        target.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["oggenc", "-Q", "-q", "3", "--downmix", "-s", str(serial), "-o", str(target),
                        str(folder / "cut.wav")], check=True)


def write(root):
    written = []
    for serial, track in enumerate(TRACKS, start=1):
        parts, notes, beats = compose(track)
        target = root / "assets" / "Music" / f"{track.name}.ogg"
        render(midi_file(parts, notes, track.bpm), beats * 60.0 / track.bpm, target, serial)
        written.append(target)
    parts, notes, beats = fanfare()
    target = root / "assets" / "Music" / "level_finish.ogg"
    render(midi_file(parts, notes, 100), beats * 60.0 / 100, target, 99)
    written.append(target)
    return written
