# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The one row format every benchmark script reports its figures in (sourced).
# scripts/bench gathers the rows of all scripts into one Markdown table
# (bench/lib/table.sh); a script run on its own prints them on stdout.
#
#   bench_row WHAT VALUE UNIT OP TARGET [SIDE_BY_SIDE]
#     WHAT          what is measured: "start-up: Vireon / floor"
#     VALUE         the figure (a number, or n/a when it could not be measured)
#     UNIT          "x" for a ratio, else the unit ("ms", "MiB")
#     OP TARGET     the target as a comparison: "<=" 1.15, ">=" 3, "<" 1
#     SIDE_BY_SIDE  the figures the value comes from: "129 ms vs 104 ms"
#
# A row is one line of tab-separated fields starting with "row".

bench_row() {
    local line
    line=$(printf 'row\t%s\t%s\t%s\t%s\t%s\t%s' "$1" "$2" "$3" "$4" "$5" "${6:-}")
    if [ -n "${BENCH_ROWS:-}" ]; then
        echo "$line" >>"$BENCH_ROWS"
    else
        echo "$line"
    fi
}

# a / b with two decimals, n/a when either is missing or b is 0.
ratio() {
    awk -v a="${1:-}" -v b="${2:-}" 'BEGIN {
        if (a == "" || b == "" || a == "n/a" || b == "n/a" || b + 0 == 0) print "n/a";
        else printf "%.2f", a / b }'
}

# gbench_median_ms JSON NAME: the median real time in ms of a Google
# Benchmark run saved with --benchmark_out (and repetitions); empty if none.
gbench_median_ms() {
    python3 -c 'import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["run_name"] == sys.argv[2] and b.get("aggregate_name") == "median":
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        print("%.1f" % (b["real_time"] * scale))' "$1" "$2"
}
