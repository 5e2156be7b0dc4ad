#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""When a sound was first heard after a moment, on the wall clock.

  onset.py record RAW INDEX SOURCE
      runs parec on SOURCE (s16le mono, 44.1 kHz, 5 ms latency) until it gets
      SIGTERM, writing the samples to RAW and, for every block read, a line
      "frames_so_far arrival_ns" (CLOCK_REALTIME, as bash's EPOCHREALTIME) to
      INDEX.
  onset.py onset RAW INDEX TRIGGERS
      TRIGGERS holds lines "label ns": for each, the first sample at or above
      the threshold after that moment; prints "label ms" (ms from the moment
      to that sample, "n/a" when nothing loud came within 5 s).

A sample's time is its block's arrival less the samples that follow it in the
block, so the figure includes the sound server's monitor latency (a few ms,
the same for every program measured).
"""
import array
import bisect
import os
import signal
import subprocess
import sys
import time

RATE = 44100
THRESHOLD = 4000  # of 32767: the loud tracks are at -6 dBFS, the quiet ones at -46
LIMIT_S = 5.0


def record(raw_path, index_path, source):
    proc = subprocess.Popen(
        ["parec", "-d", source, "--format=s16le", f"--rate={RATE}", "--channels=1", "--latency-msec=5", "--raw"],
        stdout=subprocess.PIPE,
    )
    stop = False

    def on_term(*_):
        nonlocal stop
        stop = True

    signal.signal(signal.SIGTERM, on_term)
    signal.signal(signal.SIGINT, on_term)
    frames = 0
    pending = b""
    with open(raw_path, "wb") as raw, open(index_path, "w") as index:
        fd = proc.stdout.fileno()
        while not stop:
            try:
                block = os.read(fd, 4096)
            except InterruptedError:
                continue
            now = time.time_ns()
            if not block:
                break
            raw.write(block)
            pending += block
            whole = len(pending) // 2
            pending = pending[whole * 2:]
            frames += whole
            index.write(f"{frames} {now}\n")
    proc.terminate()
    proc.wait()
    return 0


def load(raw_path, index_path):
    """The samples and, per block read, the frames so far and its arrival ns."""
    samples = array.array("h")
    with open(raw_path, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    ends, times = [], []
    with open(index_path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2:
                ends.append(int(parts[0]))
                times.append(int(parts[1]))
    return samples, ends, times


def onset(raw_path, index_path, triggers_path):
    samples, ends, times = load(raw_path, index_path)
    if not ends:
        return 1

    def time_of(frame):
        k = bisect.bisect_right(ends, frame)
        k = min(k, len(ends) - 1)
        return times[k] - (ends[k] - frame) * 1e9 / RATE

    def frame_at(ns):
        # The first frame heard at or after ns.
        k = bisect.bisect_left(times, ns)
        if k >= len(ends):
            return None
        start = ends[k - 1] if k > 0 else 0
        for frame in range(start, ends[k]):
            if time_of(frame) >= ns:
                return frame
        return ends[k]

    with open(triggers_path) as f:
        for line in f:
            parts = line.split()
            if len(parts) != 2:
                continue
            label, ns = parts[0], int(parts[1])
            first = frame_at(ns)
            found = None
            if first is not None:
                last = min(len(samples), first + int(LIMIT_S * RATE))
                for frame in range(first, last):
                    if abs(samples[frame]) >= THRESHOLD:
                        found = frame
                        break
            if found is None:
                print(f"{label} n/a")
            else:
                print(f"{label} {(time_of(found) - ns) / 1e6:.1f}")
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "record":
        sys.exit(record(*sys.argv[2:]))
    if len(sys.argv) == 5 and sys.argv[1] == "onset":
        sys.exit(onset(*sys.argv[2:]))
    print(__doc__, file=sys.stderr)
    sys.exit(2)
