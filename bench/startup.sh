#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up with a 10,000-row playlist, side by side: Vireon, its floor (a bare
# Qt Widgets program showing the same two windows and rows), Audacious, Qmmp.
# Time from just before exec until the program's windows are mapped (the X
# server's MapNotify, the same for all three), Vireon's own first-frame
# stamp, and resident memory two seconds after the last window went up. Each
# program runs in a private home under its own Xvfb and D-Bus session; its
# saved playlist is rewritten with the same rows before every start.
#   VIREON_BUILD=<release build dir> bench/startup.sh      (BENCH_RUNS=5)
# BENCH_BASELINE=<another release build dir> adds that build's Vireon as
# "baseline", interleaved with the rest, for a before/after in one run.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/media.sh"
runs=${BENCH_RUNS:-5}
read -ra programs <<<"${BENCH_PROGRAMS:-vireon floor audacious qmmp}"
[ -n "${BENCH_BASELINE:-}" ] && programs+=(baseline)
source "$here/lib/rows.sh"

if [ "${1:-}" != --inside ]; then
    for t in xvfb-run Xvfb dbus-run-session ffmpeg iconv perl cc; do
        have "$t" || { echo "startup: $t is missing (scripts/install-deps bench)" >&2; exit 1; }
    done
    media=$(make_list_media) && make_playlists "$media" || { echo "startup: no media" >&2; exit 1; }
    mapwatch=$(mapwatch_bin) || { echo "startup: cannot build mapwatch" >&2; exit 1; }
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/vireon-startup.XXXXXX")
    trap 'rm -rf "$tmp"' EXIT
    export BENCH_MEDIA=$media BENCH_MAPWATCH=$mapwatch BENCH_TMP=$tmp
    timeout -k 10 900 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        dbus-run-session -- bash "$0" --inside
    rc=$?
    [ $rc -eq 124 ] && echo "startup: stopped after 900 s" >&2
    exit $rc
fi

# ---- inside the private X display and session bus --------------------------
tmp=$BENCH_TMP
media=$BENCH_MEDIA
rows=$(wc -l <"$media/rows.tsv")
vireon_bin=${VIREON_BUILD:-}/bin/vireon
floor_bin=${VIREON_BUILD:-}/bin/vireon-floor
baseline_bin=${BENCH_BASELINE:-}/bin/vireon

available() {
    case $1 in
    vireon) [ -x "$vireon_bin" ] ;;
    baseline) [ -n "${BENCH_BASELINE:-}" ] && [ -x "$baseline_bin" ] ;;
    floor) [ -x "$floor_bin" ] ;;
    audacious) have audacious && have audtool ;;
    qmmp) have qmmp ;;
    esac
}

# Writes the program's saved playlist into its private home.
write_list() {
    local h=$tmp/$1
    case $1 in
    vireon | floor | baseline) mkdir -p "$h/prog" && cp "$media/default.lst" "$h/prog/default.lst" ;;
    audacious)
        mkdir -p "$h/config/audacious/playlists"
        cp "$media/audacious-1000.audpl" "$h/config/audacious/playlists/1000.audpl"
        printf 1000 >"$h/config/audacious/playlists/order" # no newline: it would be part of the name
        ;;
    qmmp) mkdir -p "$h/.qmmp" && cp "$media/qmmp-playlist.txt" "$h/.qmmp/playlist.txt" ;;
    esac
}

# Runs in a subshell that has become the program (so $! is its pid).
exec_program() {
    isolate_home "$tmp/$1"
    case $1 in
    vireon) VIREON_STARTUP_REPORT=1 exec "$vireon_bin" --home "$tmp/vireon/prog" ;;
    baseline) VIREON_STARTUP_REPORT=1 exec "$baseline_bin" --home "$tmp/baseline/prog" ;;
    floor) exec "$floor_bin" "$tmp/floor/prog/default.lst" ;;
    audacious) exec audacious ;;
    qmmp) exec qmmp ;;
    esac
}

# Asks the program to end the way a user would; waits for it.
quit_program() {
    local name=$1 pid=$2
    case $name in
    vireon | floor | baseline) kill -TERM "$pid" 2>/dev/null ;;
    audacious) (isolate_home "$tmp/$name" && timeout 10 audtool shutdown) >/dev/null 2>&1 ;;
    qmmp) (isolate_home "$tmp/$name" && timeout 10 qmmp --quit) >/dev/null 2>&1 ;;
    esac
    wait_gone "$pid" 20 || echo "# $name did not end within 20 s; killed" >&2
}

# How many rows the running program holds, where it can tell us.
row_count() {
    case $1 in
    audacious) (isolate_home "$tmp/$1" && timeout 10 audtool playlist-length) 2>/dev/null ;;
    qmmp) (isolate_home "$tmp/$1" && timeout 10 qmmp --pl-dump 1 | wc -l) 2>/dev/null ;;
    esac
}

# Reads mapwatch lines until $3 windows of process $1 are mapped, or the
# deadline $2 (ns) passes. Prints the first and the last map time and the
# windows' sizes ("300x128,300x494").
wait_mapped() {
    local pid=$1 deadline=$2 want=$3 stamp wpid size first="" last="" sizes="" n=0
    while [ "$(now_ns)" -lt "$deadline" ]; do
        IFS=" " read -r -t 1 -u "$maps" stamp _ wpid size || { kill -0 "$pid" 2>/dev/null || return 1; continue; }
        [ "$wpid" = "$pid" ] || continue
        first=${first:-$stamp} last=$stamp sizes+=${sizes:+,}$size
        ((++n < want)) || { echo "$first $last $sizes"; return 0; }
    done
    return 1
}

# Sizes of any windows of process $1 mapped since, without waiting for more.
drain_mapped() {
    local pid=$1 stamp wpid size sizes=""
    while IFS=" " read -r -t 0.05 -u "$maps" stamp _ wpid size; do
        [ "$wpid" = "$pid" ] && sizes+=${sizes:+,}$size
    done
    echo "$sizes"
}

ms_between() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", (b - a) / 1e6}'; }

# One start that waits for $2 windows. Prints "first_window_ms all_windows_ms
# first_frame_ms rss_kib pss_kib window_sizes" (n/a where unknown); the sizes
# include windows mapped during the rest.
measure_once() {
    local name=$1 want=$2 log=$tmp/$1.log t0 mapped first last sizes more pid ff rss pss wait_ns
    write_list "$name"
    t0=$(now_ns)
    exec_program "$name" >"$log" 2>&1 &
    pid=$!
    if ! mapped=$(wait_mapped "$pid" $((t0 + 30000000000)) "$want"); then
        echo "# $name: not $want window(s) within 30 s$(kill -0 $pid 2>/dev/null || echo ' (it ended)')" >&2
        kill -0 "$pid" 2>/dev/null && quit_program "$name" "$pid"
        wait "$pid" 2>/dev/null
        return 1
    fi
    read -r first last sizes <<<"$mapped"
    wait_ns=$((last + 2000000000 - $(now_ns)))
    [ $wait_ns -gt 0 ] && sleep "$(awk -v n=$wait_ns 'BEGIN {printf "%.3f", n / 1e9}')"
    rss=$(rss_kib "$pid")
    pss=$(pss_kib "$pid")
    [ -n "$rss" ] || { echo "# $name ended before its memory was read" >&2; return 1; }
    more=$(drain_mapped "$pid")
    ff=n/a
    if [ "$name" = vireon ] || [ "$name" = baseline ]; then
        local stamp
        stamp=$(awk '$1 == "vireon-first-frame" {print $2; exit}' "$log")
        [ -n "$stamp" ] && ff=$(ms_between "$t0" "$stamp")
    fi
    if [ "${BENCH_CHECK_ROWS:-0}" = 1 ]; then
        local held
        held=$(row_count "$name")
        echo "# $name: windows ${sizes}${more:+,$more}${held:+, holds $held rows}" >&2
    fi
    quit_program "$name" "$pid"
    echo "$(ms_between "$t0" "$first") $(ms_between "$t0" "$last") $ff $rss ${pss:-n/a} $sizes${more:+,$more}"
}

exec {maps}< <(exec "$BENCH_MAPWATCH")
mapwatch_pid=$!
trap 'kill "$mapwatch_pid" 2>/dev/null' EXIT
IFS= read -r -t 10 -u "$maps" ready && [ "$ready" = ready ] || { echo "startup: mapwatch failed" >&2; exit 1; }

declare -A nwin first win ff rss pss up mem
echo "# $(package_versions audacious qmmp), $rows rows, $runs runs each after one warm-up start" >&2
for name in "${programs[@]}"; do
    available "$name" || continue
    # The warm-up start lets each program make its caches and settings, as any
    # start after the first one finds them, checks the rows arrived, and
    # counts the windows the program puts up: the measured starts wait for
    # all of them (Vireon: main and playlist window; its first-frame stamp
    # likewise waits for both).
    out=$(BENCH_CHECK_ROWS=1 measure_once "$name" 1) || { echo "# $name: warm-up start failed" >&2; continue; }
    sizes=${out##* }
    nwin[$name]=$(tr ',' '\n' <<<"$sizes" | wc -l)
done
for ((r = 1; r <= runs; r++)); do
    for name in "${programs[@]}"; do # interleaved, so drift hits all alike
        [ -n "${nwin[$name]:-}" ] || continue
        out=$(measure_once "$name" "${nwin[$name]}") || continue
        read -r f1 w f m p _ <<<"$out"
        echo "# $name run $r: first window ${f1} ms, all ${nwin[$name]} ${w} ms, first frame ${f} ms," \
            "RSS $(mib "$m") MiB, PSS $(mib "$p") MiB" >&2
        first[$name]+="$f1 "
        win[$name]+="$w "
        [ "$f" != n/a ] && ff[$name]+="$f "
        rss[$name]+="$m "
        [ "$p" != n/a ] && pss[$name]+="$p "
    done
done
if [ -n "${win[vireon]:-}" ]; then
    saved=$(tr -cd '\n' <"$tmp/vireon/prog/default.lst" | wc -c)
    [ "$saved" -eq "$rows" ] || echo "# vireon saved $saved rows of $rows" >&2
fi

printf 'start-up with %d rows, median of %d: ms from exec until the window(s) are mapped;\n' "$rows" "$runs"
printf 'memory 2 s after the last one\n'
printf '%-10s %8s %9s %13s %15s %8s %8s\n' program windows "first ms" "all up ms" "first-frame ms" "RSS MiB" \
    "PSS MiB"
for name in "${programs[@]}"; do
    n=n/a f1=n/a w=n/a f=n/a m=n/a p=n/a
    if [ -n "${win[$name]:-}" ]; then
        n=${nwin[$name]}
        f1=$(one_decimal "$(median ${first[$name]})")
        w=$(one_decimal "$(median ${win[$name]})")
        [ -n "${ff[$name]:-}" ] && f=$(one_decimal "$(median ${ff[$name]})")
        m=$(mib "$(median ${rss[$name]})")
        [ -n "${pss[$name]:-}" ] && p=$(mib "$(median ${pss[$name]})")
    fi
    printf '%-10s %8s %9s %13s %15s %8s %8s\n' "$name" "$n" "$f1" "$w" "$f" "$m" "$p"
    up[$name]=$w mem[$name]=$m
done

if [ -n "${up[baseline]:-}" ]; then
    printf 'Vireon / baseline, this run: start-up %sx (%s ms vs %s ms), RSS %sx (%s MiB vs %s MiB)\n' \
        "$(ratio "${up[vireon]:-}" "${up[baseline]}")" "${up[vireon]:-n/a}" "${up[baseline]}" \
        "$(ratio "${mem[vireon]:-}" "${mem[baseline]}")" "${mem[vireon]:-n/a}" "${mem[baseline]}"
fi

declare -A aim=([floor]="<= 1.15" [audacious]="< 1" [qmmp]="< 1") mem_aim=([floor]="<= 1.3" [audacious]="< 1" [qmmp]="< 1")
for other in floor audacious qmmp; do
    read -r op target <<<"${aim[$other]}"
    bench_row "start-up, $rows rows: Vireon / $other" "$(ratio "${up[vireon]:-}" "${up[$other]:-}")" x "$op" "$target" \
        "${up[vireon]:-n/a} ms vs ${up[$other]:-n/a} ms"
    read -r op target <<<"${mem_aim[$other]}"
    bench_row "RSS at rest, 2 s after start: Vireon / $other" "$(ratio "${mem[vireon]:-}" "${mem[$other]:-}")" x \
        "$op" "$target" "${mem[vireon]:-n/a} MiB vs ${mem[$other]:-n/a} MiB"
done
exit 0
