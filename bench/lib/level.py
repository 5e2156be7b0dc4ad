#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""When a level change was heard, and how loud a steady tone was.

  level.py RAW INDEX TRIGGERS
      RAW and INDEX as lib/onset.py records them (s16le mono, 44.1 kHz, with
      arrival times). TRIGGERS holds lines "label ns" (CLOCK_REALTIME); the
      last part of a label after a "." or "/" says what it marks:
        down, on    the level falls: ms to the first 3 ms that stay below
                    the middle (in dB) of the levels before and after;
        up, off     the level rises: ms to the first sample above it;
        steady*     RMS in dBFS over the second that follows;
        start       the first half second of sound against the level a
                    second later: ms of it more than 6 dB quieter (in 10 ms
                    pieces), and its loudest 10 ms in dB;
        reopen      the loudest 50 ms RMS over the 1.5 s that follow, against
                    the level 2 s on, in dB (a stream that began too loud).
      Prints "label value" lines ("n/a" when nothing was found within 1 s).
"""
import bisect
import math
import sys

import onset  # lib/onset.py: the recording's samples and arrival times

RATE = 44100
WINDOW = int(0.003 * RATE)  # a 440 Hz tone's peaks come every 2.3 ms
FLOOR_DB = -80.0


def db(value):
    return 20 * math.log10(value / 32768) if value > 0 else FLOOR_DB


def main(raw_path, index_path, triggers_path):
    samples, ends, times = onset.load(raw_path, index_path)
    if not ends:
        return 1

    def time_of(frame):
        k = min(bisect.bisect_right(ends, frame), len(ends) - 1)
        return times[k] - (ends[k] - frame) * 1e9 / RATE

    def frame_at(ns):
        k = bisect.bisect_left(times, ns)
        if k >= len(ends):
            return None
        frame = ends[k] - int((times[k] - ns) * RATE / 1e9)
        return max(0, frame)

    def rms(first, count):
        part = samples[first : first + count]
        if len(part) < count:
            return None
        return math.sqrt(sum(s * s for s in part) / count)

    def peak_db(first, count):
        part = samples[first : first + count]
        return db(max((abs(s) for s in part), default=0))

    def level_db(first, count):
        # The tone's level from its peaks over 3 ms pieces: the median, so a
        # change inside the span does not move it much.
        peaks = sorted(peak_db(f, WINDOW) for f in range(first, first + count - WINDOW, WINDOW))
        return peaks[len(peaks) // 2] if peaks else FLOOR_DB

    with open(triggers_path) as f:
        triggers = [line.split() for line in f if len(line.split()) == 2]
    for label, ns in triggers:
        ns = int(ns)
        kind = label.split("/")[-1]
        kind = kind if kind.startswith("steady") else kind.split(".")[-1]
        at = frame_at(ns)
        value = None
        if at is None:
            pass
        elif kind.startswith("steady"):
            r = rms(at, RATE)
            value = None if r is None else f"{db(r):.2f}"
        elif kind in ("down", "on", "up", "off"):
            before = level_db(at - int(0.2 * RATE), int(0.2 * RATE))
            after = level_db(at + int(0.5 * RATE), int(0.15 * RATE))
            middle = 10 ** (((before + after) / 2) / 20) * 32768
            limit = min(len(samples), at + RATE)
            # From a little before the call: arrival times are good to a few
            # ms, so a change heard at once may come out slightly negative.
            early = max(0, at - int(0.02 * RATE))
            if kind in ("down", "on"):
                quiet = 0
                for frame in range(early, limit):
                    quiet = quiet + 1 if abs(samples[frame]) < middle else 0
                    if quiet >= WINDOW:
                        value = f"{(time_of(frame - WINDOW + 1) - ns) / 1e6:.1f}"
                        break
            else:
                for frame in range(early, limit):
                    if abs(samples[frame]) >= middle:
                        value = f"{(time_of(frame) - ns) / 1e6:.1f}"
                        break
        elif kind == "start":
            limit = min(len(samples), at + 5 * RATE)
            first = next((f for f in range(at, limit) if abs(samples[f]) > 300), None)
            settled = None if first is None else rms(first + RATE, RATE // 2)
            if settled:
                piece = RATE // 100
                levels = [rms(first + k * piece, piece) for k in range(50)]
                levels = [db(x) - db(settled) for x in levels if x is not None]
                quiet = sum(10 for x in levels if x < -6)
                value = f"{quiet} {max(levels):.2f}"
        elif kind == "reopen":
            settled = rms(at + 2 * RATE, RATE // 2)
            piece = RATE // 20
            levels = [rms(at + k * piece, piece) for k in range(30)]
            levels = [db(x) for x in levels if x is not None]
            if settled and levels:
                value = f"{max(levels) - db(settled):.2f}"
        print(f"{label} {value if value is not None else 'n/a'}")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
