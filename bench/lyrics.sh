#!/usr/bin/env bash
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
median_ms() {
    python3 -c 'import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["run_name"] == sys.argv[2] and b.get("aggregate_name") == "median":
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        print("%.1f" % (b["real_time"] * scale))' "$json" "$1"
}
names=("one line of a million letters" "340,000 lines on one time" "400,000 tags on one line")
for i in 0 1 2; do
    v=$(median_ms "HostileLrcFirstStep/$i")
    bench_row "lyrics: first step on an LRC of ${names[$i]}" "${v:-n/a}" ms "<" 50
done
