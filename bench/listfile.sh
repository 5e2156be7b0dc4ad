#!/usr/bin/env bash
# Load and save of a 32,767-row list file, offscreen: the codec alone, the load
# into the real list control, the window's whole load with its first paint,
# and the save through QSaveFile. Target: load and save each under 100 ms.
set -euo pipefail
: "${VIREON_BUILD:?the bench build folder}"
QT_QPA_PLATFORM=offscreen "$VIREON_BUILD/bin/listfile_bench" "$@"
