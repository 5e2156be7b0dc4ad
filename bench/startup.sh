#!/usr/bin/env bash
# Start-up with a 10,000-row playlist, side by side: Vireon, Audacious, Qmmp.
# Time from just before exec until the program's first window is mapped (the
# X server's MapNotify, the same for all three), Vireon's own first-frame
# stamp, and resident memory two seconds after the window went up. Each
# program runs in a private home under its own Xvfb and D-Bus session; its
# saved playlist is rewritten with the same rows before every start.
#   VIREON_BUILD=<release build dir> bench/startup.sh      (BENCH_RUNS=5)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/media.sh"
runs=${BENCH_RUNS:-5}
read -ra programs <<<"${BENCH_PROGRAMS:-vireon audacious qmmp}"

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

available() {
    case $1 in
    vireon) [ -x "$vireon_bin" ] ;;
    audacious) have audacious && have audtool ;;
    qmmp) have qmmp ;;
    esac
}

# Writes the program's saved playlist into its private home.
write_list() {
    local h=$tmp/$1
    case $1 in
    vireon) mkdir -p "$h/prog" && cp "$media/default.lst" "$h/prog/default.lst" ;;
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
    audacious) exec audacious ;;
    qmmp) exec qmmp ;;
    esac
}

# Asks the program to end the way a user would; waits for it.
quit_program() {
    local name=$1 pid=$2
    case $name in
    vireon) kill -TERM "$pid" 2>/dev/null ;;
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

# Reads mapwatch lines until one names $1; prints its time. $2: deadline (ns).
wait_mapped() {
    local pid=$1 deadline=$2 stamp wpid
    while [ "$(now_ns)" -lt "$deadline" ]; do
        IFS=" " read -r -t 1 -u "$maps" stamp _ wpid _ || { kill -0 "$pid" 2>/dev/null || return 1; continue; }
        [ "$wpid" = "$pid" ] && { echo "$stamp"; return 0; }
    done
    return 1
}

ms_between() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", (b - a) / 1e6}'; }

# One start: prints "window_ms first_frame_ms rss_kib pss_kib" (n/a where unknown).
measure_once() {
    local name=$1 log=$tmp/$1.log t0 tmap pid ff rss pss wait_ns
    write_list "$name"
    t0=$(now_ns)
    exec_program "$name" >"$log" 2>&1 &
    pid=$!
    if ! tmap=$(wait_mapped "$pid" $((t0 + 30000000000))); then
        echo "# $name: no window within 30 s$(kill -0 $pid 2>/dev/null || echo ' (it ended)')" >&2
        kill -0 "$pid" 2>/dev/null && quit_program "$name" "$pid"
        wait "$pid" 2>/dev/null
        return 1
    fi
    wait_ns=$((tmap + 2000000000 - $(now_ns)))
    [ $wait_ns -gt 0 ] && sleep "$(awk -v n=$wait_ns 'BEGIN {printf "%.3f", n / 1e9}')"
    rss=$(rss_kib "$pid")
    pss=$(pss_kib "$pid")
    [ -n "$rss" ] || { echo "# $name ended before its memory was read" >&2; return 1; }
    ff=n/a
    if [ "$name" = vireon ]; then
        local stamp
        stamp=$(awk '$1 == "vireon-first-frame" {print $2; exit}' "$log")
        [ -n "$stamp" ] && ff=$(ms_between "$t0" "$stamp")
    fi
    if [ "${BENCH_CHECK_ROWS:-0}" = 1 ]; then
        local held
        held=$(row_count "$name")
        [ -n "$held" ] && echo "# $name holds $held rows" >&2
    fi
    quit_program "$name" "$pid"
    echo "$(ms_between "$t0" "$tmap") $ff $rss ${pss:-n/a}"
}

exec {maps}< <(exec "$BENCH_MAPWATCH")
mapwatch_pid=$!
trap 'kill "$mapwatch_pid" 2>/dev/null' EXIT
IFS= read -r -t 10 -u "$maps" ready && [ "$ready" = ready ] || { echo "startup: mapwatch failed" >&2; exit 1; }

declare -A win ff rss pss
echo "# $(package_versions audacious qmmp), $rows rows, $runs runs each after one warm-up start" >&2
for name in "${programs[@]}"; do
    available "$name" || continue
    # The warm-up start lets each program make its caches and settings, as any
    # start after the first one finds them; it also checks the rows arrived.
    BENCH_CHECK_ROWS=1 measure_once "$name" >/dev/null || echo "# $name: warm-up start failed" >&2
done
for ((r = 1; r <= runs; r++)); do
    for name in "${programs[@]}"; do # interleaved, so drift hits all alike
        available "$name" || continue
        out=$(measure_once "$name") || continue
        read -r w f m p <<<"$out"
        echo "# $name run $r: window ${w} ms, first frame ${f} ms, RSS $(mib "$m") MiB, PSS $(mib "$p") MiB" >&2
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

printf 'start-up with %d rows, median of %d: ms from exec; memory 2 s after the window is up\n' "$rows" "$runs"
printf '%-10s %12s %15s %9s %9s\n' program "window ms" "first-frame ms" "RSS MiB" "PSS MiB"
for name in "${programs[@]}"; do
    w=n/a f=n/a m=n/a p=n/a
    if [ -n "${win[$name]:-}" ]; then
        w=$(one_decimal "$(median ${win[$name]})")
        [ -n "${ff[$name]:-}" ] && f=$(one_decimal "$(median ${ff[$name]})")
        m=$(mib "$(median ${rss[$name]})")
        [ -n "${pss[$name]:-}" ] && p=$(mib "$(median ${pss[$name]})")
    fi
    printf '%-10s %12s %15s %9s %9s\n' "$name" "$w" "$f" "$m" "$p"
done
exit 0
