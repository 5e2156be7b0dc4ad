#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The cost of one playback-monitor tick (steady, and the first of a track).
set -euo pipefail
: "${VIREON_BUILD:?the bench build folder}"
QT_QPA_PLATFORM=offscreen "$VIREON_BUILD/bin/monitor_bench" "$@"
