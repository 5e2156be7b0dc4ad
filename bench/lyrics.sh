#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reading a 2,000-line LRC file and one lyric step on it (micro benchmarks);
# the window's first step on LRC files beyond every cap (one line of a
# million letters, 340,000 lines on one time, 400,000 tags on one line),
# read, loaded and laid out. Target: each under 50 ms, as any user action.
set -euo pipefail
: "${VIREON_BUILD:?the bench build folder}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/rows.sh"
json=$(mktemp)
trap 'rm -f "$json"' EXIT
QT_QPA_PLATFORM=offscreen "$VIREON_BUILD/bin/lyrics_bench" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_out="$json" --benchmark_out_format=json "$@"
names=("one line of a million letters" "340,000 lines on one time" "400,000 tags on one line")
for i in 0 1 2; do
    v=$(gbench_median_ms "$json" "HostileLrcFirstStep/$i")
    bench_row "lyrics: first step on an LRC of ${names[$i]}" "${v:-n/a}" ms "<" 50
done
