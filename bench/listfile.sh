#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Load and save of a 32,767-row list file, offscreen: the codec alone, the load
# into the real list control, the window's whole load with its first paint,
# and the save through QSaveFile. Target: load and save each under 100 ms.
set -euo pipefail
: "${VIREON_BUILD:?the bench build folder}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/rows.sh"
json=$(mktemp)
trap 'rm -f "$json"' EXIT
QT_QPA_PLATFORM=offscreen "$VIREON_BUILD/bin/listfile_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_out="$json" --benchmark_out_format=json "$@"
load=$(gbench_median_ms "$json" BM_LoadAndFirstPaint)
save=$(gbench_median_ms "$json" BM_SavePlaylistFile)
bench_row "list file: load 32,767 rows with the first paint" "${load:-n/a}" ms "<" 100
bench_row "list file: save 32,767 rows (fsync included)" "${save:-n/a}" ms "<" 100
