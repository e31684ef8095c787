"""The star-time rule, and the runs of the bot that feed it."""

import json
import math
import re
import subprocess
import tempfile
from pathlib import Path

FIRST_LEVEL, LAST_LEVEL = 1, 60


def _up5(seconds):
    return float(5 * math.ceil(seconds / 5.0))


def margin(number):
    """How much slower than the bot a person may be for three stars: half again on the first
    level, a quarter on the last, so the star times tighten across the campaign."""
    share = (min(max(number, FIRST_LEVEL), LAST_LEVEL) - FIRST_LEVEL) / (LAST_LEVEL - FIRST_LEVEL)
    return 1.5 - 0.25 * share


def limits(number, bot_time):
    """(TotalTime, Time3, Time2, Time1) from the bot's normal-mode time in seconds.

    The bot taps the moment a worker is free; a person reads the map and moves the pointer, so
    three stars ask for the bot's time with the level's margin plus ten seconds of looking, two
    stars a third more, one star three quarters more, and the bar runs a fifth past the last
    star. Every limit is a multiple of five seconds. Hard mode takes a fixed few seconds off each
    limit when the level starts, far less than these gaps."""
    time3 = _up5(bot_time * margin(number) + 10.0)
    time2 = _up5(time3 * 4.0 / 3.0)
    time1 = _up5(time3 * 1.75)
    total = _up5(time1 * 1.2)
    return total, time3, time2, time1


def run_bot(binary, root, number, mode, seed):
    """One bot run: its JSON result line, or raises RuntimeError with the bot's reason."""
    if not Path(binary).is_file():
        raise RuntimeError(f"no game at {binary}: build it first or pass --binary")
    with tempfile.TemporaryDirectory() as scratch:
        result = subprocess.run(
            [str(binary), "--headless", "--autoplay", str(number), "--mode", mode, "--seed", str(seed),
             "--data", str(Path(root) / "data"), "--assets", str(Path(root) / "assets"),
             "--data-dir", scratch, "--config-dir", scratch],
            capture_output=True, text=True, timeout=600, check=False)
    line = result.stdout.strip().splitlines()[-1] if result.stdout.strip() else ""
    try:
        outcome = json.loads(line)
    except json.JSONDecodeError:
        raise RuntimeError(f"level {number} ({mode}, seed {seed}): no result, exit {result.returncode}\n"
                           f"{result.stderr[-2000:]}") from None
    if result.returncode != 0:
        raise RuntimeError(f"level {number} ({mode}, seed {seed}): the bot gave up: {outcome.get('reason', line)}")
    return outcome


def rewrite(text, total, time3, time2, time1):
    """The source text with its 'time' and 'stars' statements set to these limits."""
    def num(value):
        return str(int(value)) if float(value).is_integer() else repr(value)

    text, times = re.subn(r"(?m)^time\s+\S+", f"time {num(total)}", text, count=1)
    text, stars = re.subn(r"(?m)^stars\s+\S+\s+\S+\s+\S+", f"stars {num(time3)} {num(time2)} {num(time1)}", text, count=1)
    if not times or not stars:
        raise ValueError("the source has no 'time' or no 'stars' statement to rewrite")
    return text
