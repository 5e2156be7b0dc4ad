#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the rows gathered from the benchmark scripts (bench/lib/rows.sh) as
# one Markdown table, each figure beside its target and whether it is met.
#   bench/lib/table.sh ROWS_FILE
set -euo pipefail
printf '| measured | value | target | met | side by side |\n'
printf '|---|---:|---|:---:|---|\n'
awk -F'\t' '$1 == "row" {
    what = $2; value = $3; unit = $4; op = $5; target = $6; detail = $7
    shown = value == "n/a" ? "n/a" : (unit == "x" ? value "×" : value " " unit)
    aim = op " " target (unit == "x" ? "×" : " " unit)
    gsub(/<=/, "≤", aim); gsub(/>=/, "≥", aim)
    met = "n/a"
    if (value != "n/a") {
        v = value + 0; t = target + 0
        ok = (op == "<=") ? v <= t : (op == ">=") ? v >= t : (op == "<") ? v < t : (op == ">") ? v > t : 0
        met = ok ? "yes" : "**no**"
    }
    printf "| %s | %s | %s | %s | %s |\n", what, shown, aim, met, detail
}' "$1"
