"""The sound effects, synthesised from envelopes, noise, pitch sweeps and filters. Deterministic: every
random source is seeded, so the same WAV files come out on every run."""

import math
import random
import struct
import wave

RATE = 22050
PEAK = 0.7


def mix(into, samples, start=0.0, gain=1.0):
    begin = int(start * RATE)
    if len(into) < begin + len(samples):
        into.extend([0.0] * (begin + len(samples) - len(into)))
    for i, value in enumerate(samples):
        into[begin + i] += gain * value
    return into


def envelope(count, attack, decay):
    """A fast rise then an exponential fall; `decay` is the time to fall to about a third."""
    out = []
    for i in range(count):
        t = i / RATE
        rise = min(1.0, t / attack) if attack > 0 else 1.0
        out.append(rise * math.exp(-t / decay))
    return out


def tone(freq_from, freq_to, seconds, attack=0.005, decay=0.2, shape="sine", vibrato=0.0, curve=1.0):
    """An oscillator sweeping from one pitch to another under an envelope."""
    count = int(seconds * RATE)
    env = envelope(count, attack, decay)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        k = (t / seconds) ** curve
        freq = freq_from * (freq_to / freq_from) ** k
        if vibrato:
            freq *= 1.0 + vibrato * math.sin(2 * math.pi * 6.0 * t)
        phase += freq / RATE
        x = phase % 1.0
        if shape == "sine":
            value = math.sin(2 * math.pi * x)
        elif shape == "square":
            value = 1.0 if x < 0.5 else -1.0
        elif shape == "saw":
            value = 2.0 * x - 1.0
        else:  # triangle
            value = 4.0 * abs(x - 0.5) - 1.0
        out.append(value * env[i])
    return out


def bell(freq, seconds, decay=0.4, partials=((1.0, 1.0), (2.76, 0.4), (5.4, 0.2), (8.9, 0.1))):
    """A struck metal: inharmonic partials, the higher ones dying sooner."""
    out = [0.0] * int(seconds * RATE)
    for ratio, gain in partials:
        mix(out, tone(freq * ratio, freq * ratio, seconds, attack=0.001, decay=decay / ratio ** 0.5), 0.0, gain)
    return out


def noise(seconds, seed, attack=0.002, decay=0.05):
    rng = random.Random(seed)
    count = int(seconds * RATE)
    env = envelope(count, attack, decay)
    return [rng.uniform(-1.0, 1.0) * env[i] for i in range(count)]


def lowpass(samples, cutoff_from, cutoff_to=None):
    """A one-pole low-pass filter, its cutoff sliding from one frequency to another."""
    cutoff_to = cutoff_to or cutoff_from
    out = []
    y = 0.0
    n = max(1, len(samples) - 1)
    for i, x in enumerate(samples):
        cutoff = cutoff_from * (cutoff_to / cutoff_from) ** (i / n)
        a = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def bandpass(samples, centre_from, centre_to=None, q=2.0):
    """A two-pole band-pass filter (constant peak gain), its centre sliding."""
    centre_to = centre_to or centre_from
    out = []
    x1 = x2 = y1 = y2 = 0.0
    n = max(1, len(samples) - 1)
    for i, x in enumerate(samples):
        centre = centre_from * (centre_to / centre_from) ** (i / n)
        w = 2 * math.pi * centre / RATE
        alpha = math.sin(w) / (2 * q)
        b0, b2 = alpha, -alpha
        a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def echo(samples, delay, feedback, times=3):
    out = list(samples)
    for k in range(1, times + 1):
        mix(out, samples, delay * k, feedback ** k)
    return out


# --- the effects -------------------------------------------------------------------------------------

def buttonclick():
    out = mix([], bandpass(noise(0.03, 1, decay=0.006), 3000, q=1.5), 0.0, 1.4)
    return mix(out, tone(1900, 1500, 0.04, attack=0.001, decay=0.01), 0.0, 0.6)


def no_enough_resources():
    out = []
    for start, freq in ((0.0, 196), (0.16, 165)):
        mix(out, lowpass(tone(freq, freq * 0.97, 0.15, attack=0.004, decay=0.09, shape="square"), 1800), start, 0.8)
    return out


def complete_task():
    out = []
    for i, note in enumerate((72, 76, 79, 84)):
        mix(out, bell(midi(note), 0.9, decay=0.35), i * 0.08, 0.55 if i < 3 else 0.8)
    return out


def worker_cut(seed=3):
    out = mix([], bandpass(noise(0.08, seed, decay=0.012), 1800, q=1.2), 0.0, 1.6)
    mix(out, tone(170, 90, 0.18, attack=0.001, decay=0.05, shape="triangle"), 0.0, 0.9)
    return mix(out, bandpass(noise(0.05, seed + 1, decay=0.01), 4200, q=3), 0.012, 0.7)


def worker_mine():
    out = bell(2300, 0.45, decay=0.09, partials=((1.0, 1.0), (1.47, 0.6), (2.09, 0.4), (2.95, 0.25)))
    return mix(out, bandpass(noise(0.03, 5, decay=0.004), 5000, q=1.0), 0.0, 1.2)


def worker_dig():
    rng = random.Random(7)
    swish = lowpass(noise(0.35, 8, attack=0.05, decay=0.12), 1400, 500)
    out = mix([], swish, 0.0, 1.3)
    for _ in range(14):
        mix(out, bandpass(noise(0.015, rng.randrange(1000), decay=0.003), rng.uniform(900, 2200), q=2), rng.uniform(0.02,
                                                                                                              0.25), 0.9)
    return out


def worker_build():
    out = tone(320, 180, 0.14, attack=0.001, decay=0.035, shape="triangle")
    mix(out, bandpass(noise(0.06, 11, decay=0.01), 900, q=2.5), 0.0, 1.5)
    return mix(out, tone(780, 760, 0.12, attack=0.001, decay=0.03), 0.004, 0.35)


def worker_start_walk():
    out = []
    for start, seed in ((0.0, 21), (0.17, 22)):
        mix(out, lowpass(noise(0.06, seed, decay=0.015), 900), start, 1.6)
    return mix(out, tone(660, 880, 0.12, attack=0.01, decay=0.06, shape="triangle"), 0.02, 0.25)


def medea_attack():
    out = tone(420, 1700, 0.5, attack=0.02, decay=0.3, vibrato=0.04, shape="triangle")
    mix(out, tone(630, 2550, 0.5, attack=0.02, decay=0.3, vibrato=0.05), 0.0, 0.4)
    rng = random.Random(31)
    for _ in range(10):
        mix(out, bell(rng.uniform(2500, 5000), 0.2, decay=0.05), rng.uniform(0.05, 0.4), 0.15)
    return out


def sword(pitch, seed):
    def make():
        out = mix([], bandpass(noise(0.3, seed, attack=0.06, decay=0.09), 500, 3500, q=1.8), 0.0, 2.0)
        return mix(out, bell(pitch, 0.5, decay=0.16), 0.16, 0.45)
    return make


def enemy_die():
    out = lowpass(tone(210, 55, 0.8, attack=0.01, decay=0.35, shape="saw", vibrato=0.03), 1200, 300)
    return mix(out, lowpass(noise(0.5, 41, attack=0.05, decay=0.15), 700), 0.3, 0.8)


def ghost_die():
    wail = tone(880, 260, 1.0, attack=0.05, decay=0.45, vibrato=0.05, shape="triangle", curve=0.7)
    return echo(wail, 0.11, 0.45)


def gate_opened():
    rng = random.Random(51)
    count = int(0.7 * RATE)
    creak = []
    phase = 0.0
    freq = 140.0
    for i in range(count):
        if i % 200 == 0:
            freq = max(90.0, min(260.0, freq + rng.uniform(-30, 40)))
        phase += freq / RATE
        creak.append((2.0 * (phase % 1.0) - 1.0) * min(1.0, i / 800) * (1.0 - i / count))
    out = mix([], bandpass(creak, 1100, q=3.0), 0.0, 1.6)
    mix(out, tone(90, 50, 0.3, attack=0.002, decay=0.08, shape="triangle"), 0.68, 1.0)
    return mix(out, lowpass(noise(0.2, 52, decay=0.05), 600), 0.68, 0.8)


def portal_opened():
    out = []
    for i, note in enumerate((67, 71, 74, 79, 83, 86)):
        mix(out, bell(midi(note), 0.8, decay=0.3), i * 0.06, 0.4)
    return mix(out, tone(200, 800, 0.6, attack=0.2, decay=0.4, vibrato=0.02), 0.0, 0.25)


def trap02():
    out = mix([], bandpass(noise(0.05, 61, decay=0.008), 2500, q=1.0), 0.0, 1.8)
    mix(out, tone(95, 70, 0.25, attack=0.001, decay=0.06, shape="triangle"), 0.0, 1.0)
    return mix(out, tone(320, 300, 0.45, attack=0.005, decay=0.18, vibrato=0.25), 0.03, 0.35)


def altar_ready():
    out = []
    for i, note in enumerate((72, 79, 84, 88)):
        mix(out, bell(midi(note), 1.1, decay=0.5), i * 0.1, 0.45)
    return out


def bush_ready():
    out = tone(300, 900, 0.07, attack=0.002, decay=0.03)
    mix(out, bell(midi(88), 0.5, decay=0.15), 0.06, 0.4)
    return mix(out, bell(midi(93), 0.5, decay=0.15), 0.14, 0.35)


def bonus_ready():
    out = bell(midi(79), 0.6, decay=0.3)
    return mix(out, bell(midi(84), 0.8, decay=0.35), 0.12, 1.0)


def bonus_used():
    out = bandpass(noise(0.35, 71, attack=0.08, decay=0.12), 600, 4000, q=1.5)
    out = [2.0 * v for v in out]
    for i, note in enumerate((84, 88, 91)):
        mix(out, bell(midi(note), 0.4, decay=0.12), 0.15 + i * 0.05, 0.35)
    return out


def star_disappear():
    out = []
    for i, note in enumerate((79, 74, 67)):
        mix(out, bell(midi(note), 0.6, decay=0.25), i * 0.13, 0.5)
    return out


def clock():
    out = bandpass(noise(0.04, 81, decay=0.006), 1300, q=6.0)
    return [3.0 * v for v in mix(out, tone(1250, 1200, 0.04, attack=0.001, decay=0.008), 0.0, 0.2)]


def trap01():
    # A cage latch snapping open, then a short glad rise.
    out = mix([], bandpass(noise(0.04, 121, decay=0.006), 3200, q=3.0), 0.0, 2.0)
    mix(out, tone(420, 380, 0.08, attack=0.001, decay=0.03, shape="triangle"), 0.0, 0.6)
    for i, note in enumerate((72, 76, 79)):
        mix(out, bell(midi(note), 0.4, decay=0.14), 0.1 + i * 0.07, 0.4)
    return out


def item_appear():
    # A soft pop as the produced item lands, with a small sparkle.
    out = tone(180, 520, 0.09, attack=0.002, decay=0.04)
    mix(out, lowpass(noise(0.05, 131, decay=0.02), 900), 0.0, 0.6)
    return mix(out, bell(midi(91), 0.35, decay=0.1), 0.07, 0.3)


def bridge_switched():
    # A lever's clack, then the chain running out as the bridge comes down.
    out = mix([], bandpass(noise(0.05, 101, decay=0.01), 1800, q=2.0), 0.0, 2.0)
    mix(out, tone(180, 120, 0.12, attack=0.001, decay=0.04, shape="triangle"), 0.0, 1.0)
    rng = random.Random(102)
    for i in range(9):
        mix(out, bandpass(noise(0.03, 110 + i, decay=0.01), 2600 + rng.uniform(-400, 400), q=4.0), 0.18 + i * 0.055,
            1.2 - i * 0.08)
    return mix(out, tone(70, 55, 0.3, attack=0.004, decay=0.12, shape="triangle"), 0.7, 0.9)


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# Every effect a template or the code plays, by name.
def slots_start():
    # A lever pulled, then the reels' rising whirr.
    out = bandpass(noise(0.12, 101, decay=0.05), 900, 500, q=3.0)
    return mix(out, tone(220, 440, 0.5, attack=0.05, decay=0.2, shape="square"), 0.08, 0.15)


def slots_stop():
    # The reels clunking into place.
    out = bandpass(noise(0.08, 103, decay=0.02), 400, q=4.0)
    return [2.0 * v for v in mix(out, tone(160, 120, 0.1, attack=0.002, decay=0.05), 0.0, 0.6)]


def slots_win():
    out = []
    for i, note in enumerate((72, 76, 79, 84)):
        mix(out, bell(midi(note), 0.5, decay=0.25), i * 0.09, 0.5)
    return out


EFFECTS = {
    "buttonclick": buttonclick,
    "no_enough_resources": no_enough_resources,
    "complete_task": complete_task,
    "worker_cut": worker_cut,
    "worker_mine": worker_mine,
    "worker_dig": worker_dig,
    "worker_build": worker_build,
    "worker_start_walk": worker_start_walk,
    "medea_attack": medea_attack,
    "jason_attack01": sword(1400, 91),
    "jason_attack02": sword(1250, 92),
    "jason_attack03": sword(1600, 93),
    "enemy_die": enemy_die,
    "ghost_die": ghost_die,
    "gate_opened": gate_opened,
    "portal_opened": portal_opened,
    "trap02": trap02,
    "altar_ready": altar_ready,
    "bush_ready": bush_ready,
    "bonus_ready": bonus_ready,
    "bonus_used": bonus_used,
    "star_disappear": star_disappear,
    "clock": clock,
    "bridge_switched": bridge_switched,
    "trap01": trap01,
    "item_appear": item_appear,
    "slots_start": slots_start,
    "slots_stop": slots_stop,
    "slots_win": slots_win,
}


def write_wav(path, samples, rate=RATE):
    """16-bit mono, peak-normalised, with 5 ms fades at both ends so nothing clicks."""
    fade = int(0.005 * rate)
    samples = list(samples)
    for i in range(min(fade, len(samples))):
        samples[i] *= i / fade
        samples[-1 - i] *= i / fade
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = PEAK * 32767 / peak
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", int(round(v * scale))) for v in samples))


def write(root):
    written = []
    for name, make in EFFECTS.items():
        target = root / "assets" / "Sfx" / f"{name}.wav"
        write_wav(target, make())
        written.append(target)
    return written
