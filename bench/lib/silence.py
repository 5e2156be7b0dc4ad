#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gaps of silence between the tracks of a recording.

Reads raw s16le stereo at 44.1 kHz (parec's output) and prints, for the span
between the first and the last sound, every run of silence (both channels
below the threshold) longer than the minimum: "gaps N", "max_gap_ms X",
"median_gap_ms Y", "gaps_ms a,b,c". A tone crosses zero for microseconds
only, so any run of a few milliseconds is a real gap.
"""
import array
import statistics
import sys

RATE = 44100
THRESHOLD = 200  # of 32767: about -44 dBFS
MIN_GAP_MS = 2.0


def main(path):
    samples = array.array("h")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    frames = len(samples) // 2
    loud = [max(abs(samples[2 * i]), abs(samples[2 * i + 1])) >= THRESHOLD for i in range(frames)]
    try:
        first = loud.index(True)
        last = frames - 1 - loud[::-1].index(True)
    except ValueError:
        print("gaps n/a")
        return 1
    gaps, run = [], 0
    for i in range(first, last + 1):
        if loud[i]:
            if run * 1000.0 / RATE >= MIN_GAP_MS:
                gaps.append(run * 1000.0 / RATE)
            run = 0
        else:
            run += 1
    print(f"sound_s {(last - first) / RATE:.2f}")
    print(f"gaps {len(gaps)}")
    print(f"max_gap_ms {max(gaps) if gaps else 0:.1f}")
    print(f"median_gap_ms {statistics.median(gaps) if gaps else 0:.1f}")
    print("gaps_ms " + (",".join(f"{g:.1f}" for g in gaps) or "-"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
