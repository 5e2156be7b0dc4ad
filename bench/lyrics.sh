#!/usr/bin/env bash
# Reading a 2,000-line LRC file and one lyric step on it (micro benchmarks).
set -euo pipefail
: "${VIREON_BUILD:?the bench build folder}"
QT_QPA_PLATFORM=offscreen "$VIREON_BUILD/bin/lyrics_bench" "$@"
