# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Runs a benchmark script again inside a private X display and session bus
# (sourced, not run). Needs lib/common.sh.

# rerun_inside NAME LIMIT SCRIPT: SCRIPT --inside under xvfb-run and
# dbus-run-session, with BENCH_TMP, a fresh temporary folder removed at the
# end; stopped after LIMIT seconds. Returns the script's status.
rerun_inside() {
    local name=$1 limit=$2 script=$3 rc
    BENCH_TMP=$(mktemp -d "${TMPDIR:-/tmp}/vireon-$name.XXXXXX")
    export BENCH_TMP
    timeout -k 10 "$limit" xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        dbus-run-session -- bash "$script" --inside
    rc=$?
    [ $rc -eq 124 ] && echo "$name: stopped after $limit s" >&2
    rm -rf "$BENCH_TMP"
    return $rc
}
