#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The library window's costs, and that it costs nothing before it is opened.
# - library_window_bench against the demo site (its own process): ms from the
#   click that opens the window to its start page loaded (first opening; and
#   the second, once hidden), memory of the host and Chromium's processes
#   with the window open, CPU of all of them over BENCH_IDLE (30) s idle with
#   the three-second poll and without it.
# - Beside it, in the same runs (site, then built-in page, each a fresh
#   process): ms from the click to the first request the server saw, for the
#   site's start page and for the built-in radio directory page (the demo
#   site answers as the directory), told by the server's own clock.
# - With VIREON_BASELINE_BUILD (a build of the commit before the library
#   window): start-up to both windows mapped and RSS 2 s later with a
#   10,000-row list, this build and the baseline interleaved in one run.
#   VIREON_BUILD=<release build> [VIREON_BASELINE_BUILD=<build>] bench/library.sh   (BENCH_RUNS=5)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/media.sh"
source "$here/lib/rows.sh"
runs=${BENCH_RUNS:-5}
build=${VIREON_BUILD:?the bench build folder}
baseline=${VIREON_BASELINE_BUILD:-}

if [ "${1:-}" != --inside ]; then
    for t in xvfb-run dbus-run-session ffmpeg cc; do
        have "$t" || { echo "library: $t is missing (scripts/install-deps bench)" >&2; exit 1; }
    done
    if [ -n "$baseline" ]; then
        media=$(make_list_media) && make_playlists "$media" || { echo "library: no media" >&2; exit 1; }
        mapwatch=$(mapwatch_bin) || { echo "library: cannot build mapwatch" >&2; exit 1; }
        export BENCH_MEDIA=$media BENCH_MAPWATCH=$mapwatch
    fi
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/vireon-library.XXXXXX")
    trap 'rm -rf "$tmp"' EXIT
    export BENCH_TMP=$tmp
    timeout -k 10 1200 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        dbus-run-session -- bash "$0" --inside
    exit $?
fi

# ---- inside the private X display and session bus --------------------------
tmp=$BENCH_TMP
"$build/bin/vireon-demo-site" --port 0 --log-requests >"$tmp/site.out" 2>"$tmp/site.err" &
site=$!
trap 'kill "$site" 2>/dev/null' EXIT
for ((i = 0; i < 100; i++)); do
    port=$(sed -n 's|^listening http://127.0.0.1:\([0-9]*\)/$|\1|p' "$tmp/site.out" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "library: the demo site did not start: $(cat "$tmp/site.err")" >&2; exit 1; }

# ms from click (ns) $1 to the first request the site logged for a target
# starting with $2.
first_request_ms() {
    awk -v click="$1" -v want="$2" '$1 == "request" && $2 >= click && index($3, want) == 1 {
        printf "%.1f\n", ($2 - click) / 1e6; exit }' "$tmp/site.out"
}

declare -A values
for ((r = 1; r <= runs; r++)); do
    # Only the first run sits idle for the CPU figures.
    idle=0
    [ $r -eq 1 ] && idle=${BENCH_IDLE:-30}
    out=$( (isolate_home "$tmp/lib$r" && "$build/bin/library_window_bench" "127.0.0.1:$port" "$idle") 2>"$tmp/lib$r.err")
    [ -n "$out" ] || { echo "# library run $r failed: $(tail -n 3 "$tmp/lib$r.err")" >&2; continue; }
    echo "# library run $r:" $out >&2
    while read -r name value; do values[$name]+="$value "; done <<<"$out"
    click=$(sed -n 's/^click-realtime-ns //p' <<<"$out")
    ms=$(first_request_ms "$click" /vireon/search.html)
    [ -n "$ms" ] && values[site-first-request-ms]+="$ms "

    # The built-in directory page, the demo site standing in for the directory.
    out=$( (isolate_home "$tmp/radio$r" &&
        "$build/bin/library_window_bench" --radio "http://127.0.0.1:$port" 0) 2>"$tmp/radio$r.err")
    [ -n "$out" ] || { echo "# radio run $r failed: $(tail -n 3 "$tmp/radio$r.err")" >&2; continue; }
    click=$(sed -n 's/^click-realtime-ns //p' <<<"$out")
    ms=$(first_request_ms "$click" /json/stations/search)
    echo "# radio run $r: first request $ms ms;" $out >&2
    [ -n "$ms" ] && values[radio-first-request-ms]+="$ms "
    values[radio-first-open-ms]+="$(sed -n 's/^first-open-ms //p' <<<"$out") "
done
med() { [ -n "${values[$1]:-}" ] && one_decimal "$(median ${values[$1]})" || echo n/a; }
printf 'library window, median of %d runs (a fresh process each)\n' "$runs"
printf '%-40s %10s\n' "click to start page loaded, first ms" "$(med first-open-ms)"
printf '%-40s %10s\n' "click to the site's first request, ms" "$(med site-first-request-ms)"
printf '%-40s %10s\n' "built-in directory: page loaded, ms" "$(med radio-first-open-ms)"
printf '%-40s %10s\n' "built-in directory: first API request" "$(med radio-first-request-ms)"
bench_row "library, click to the built-in directory's first API request (cold)" "$(med radio-first-request-ms)" ms "<=" 500 \
    "site's first request $(med site-first-request-ms) ms, same runs"
printf '%-40s %10s\n' "shown again once hidden, ms" "$(med second-open-ms)"
printf '%-40s %10s\n' "host RSS MiB, window open" "$(med host-rss-mib)"
printf '%-40s %10s\n' "all processes RSS MiB" "$(med all-rss-mib)"
printf '%-40s %10s\n' "all processes PSS MiB" "$(med all-pss-mib)"
poll=${values[idle-cpu-s-poll]:-}
nopoll=${values[idle-cpu-s-nopoll]:-}
if [ -n "$poll" ]; then
    printf '%-40s %10s\n' "idle CPU s over ${BENCH_IDLE:-30} s, poll on" "$poll"
    printf '%-40s %10s\n' "idle CPU s over ${BENCH_IDLE:-30} s, poll off" "$nopoll"
    printf '%-40s %10s\n' "ratio on / off" "$(awk -v a="$poll" -v b="$nopoll" 'BEGIN {print (b > 0 ? sprintf("%.2f", a / b) : "n/a")}')"
fi

[ -n "$baseline" ] || exit 0

# ---- start-up before the library window is first opened ---------------------
media=$BENCH_MEDIA
exec {maps}< <(exec "$BENCH_MAPWATCH")
mapwatch_pid=$!
trap 'kill "$site" "$mapwatch_pid" 2>/dev/null' EXIT
IFS= read -r -t 10 -u "$maps" ready && [ "$ready" = ready ] || { echo "library: mapwatch failed" >&2; exit 1; }

# One start of the vireon in build $1 until 2 windows are mapped; prints
# "ms rss_kib".
start_once() {
    local bin=$1/bin/vireon h=$tmp/start t0 pid stamp wpid n=0 last=""
    rm -rf "$h" && mkdir -p "$h/prog" && cp "$media/default.lst" "$h/prog/default.lst"
    t0=$(now_ns)
    (isolate_home "$h" && exec "$bin" --home "$h/prog") >/dev/null 2>&1 &
    pid=$!
    while IFS=" " read -r -t 30 -u "$maps" stamp _ wpid _; do
        [ "$wpid" = "$pid" ] || continue
        last=$stamp
        ((++n < 2)) || break
    done
    [ $n -ge 2 ] || { kill -KILL "$pid" 2>/dev/null; return 1; }
    sleep 2
    local rss
    rss=$(rss_kib "$pid")
    kill -TERM "$pid" 2>/dev/null
    wait_gone "$pid" 20
    echo "$(awk -v a="$t0" -v b="$last" 'BEGIN {printf "%.1f", (b - a) / 1e6}') $rss"
}

declare -A ms kib
start_once "$build" >/dev/null
start_once "$baseline" >/dev/null # warm-up starts
for ((r = 1; r <= runs; r++)); do
    for b in build baseline; do
        out=$(start_once "${!b}") || { echo "# $b start $r failed" >&2; continue; }
        read -r m k <<<"$out"
        echo "# $b start $r: $m ms, RSS $(mib "$k") MiB" >&2
        ms[$b]+="$m "
        kib[$b]+="$k "
    done
done
mb=$(median ${ms[build]}) mo=$(median ${ms[baseline]})
kb=$(median ${kib[build]}) ko=$(median ${kib[baseline]})
printf '\nstart-up with %s rows before the library window opens, median of %d, interleaved\n' \
    "$(wc -l <"$media/rows.tsv")" "$runs"
printf '%-10s %12s %10s\n' build "all up ms" "RSS MiB"
printf '%-10s %12s %10s\n' this "$(one_decimal "$mb")" "$(mib "$kb")"
printf '%-10s %12s %10s\n' baseline "$(one_decimal "$mo")" "$(mib "$ko")"
printf '%-10s %12s %10s\n' ratio "$(awk -v a="$mb" -v b="$mo" 'BEGIN {printf "%.3f", a / b}')" \
    "$(awk -v a="$kb" -v b="$ko" 'BEGIN {printf "%.3f", a / b}')"
