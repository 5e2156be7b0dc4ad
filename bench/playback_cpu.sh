#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU of the whole process while playing a 60-second MP3, side by side: mpv
# alone (the engine Vireon plays through), Audacious, Qmmp and Vireon, all
# into the null sink of a private PulseAudio server. utime + stime from
# /proc/PID/stat over 15 s of play after 2 s to settle, as % of one core,
# median of 3; and the memory each holds while playing (RSS and PSS 5 s after
# its stream started), and its wake-ups (context switches a second of all its
# threads, /proc/PID/task/*/status, over the same 15 s). One unmeasured
# warm-up start of each first. Private home, Xvfb and D-Bus session for the
# run.
#   VIREON_BUILD=<release build dir> bench/playback_cpu.sh     (BENCH_RUNS=3)
#   BENCH_FORMATS="mp3 flac wma" (the default): the same sound in each format,
#   one pass per format; Vireon's RSS target is Audacious's for MP3 and
#   FLAC, 1.1 times it for WMA (the only one that needs libav).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/pulse.sh"
source "$here/lib/media.sh"
source "$here/lib/rows.sh"
runs=${BENCH_RUNS:-3}
settle=${BENCH_SETTLE:-2}
window=${BENCH_WINDOW:-15}
read -ra programs <<<"${BENCH_PROGRAMS:-mpv audacious qmmp vireon}"

if [ "${1:-}" != --inside ]; then
    for t in xvfb-run Xvfb dbus-run-session ffmpeg pulseaudio pactl; do
        have "$t" || { echo "playback_cpu: $t is missing (scripts/install-deps bench)" >&2; exit 1; }
    done
    status=0
    for format in ${BENCH_FORMATS:-mp3 flac wma}; do
        if [ "$format" = mp3 ]; then
            song=$(make_long_mp3) || { echo "playback_cpu: no media" >&2; exit 1; }
        else
            song=$(make_long_as "$format") || { echo "playback_cpu: no $format media" >&2; exit 1; }
        fi
        tmp=$(mktemp -d "${TMPDIR:-/tmp}/vireon-playcpu.XXXXXX")
        export BENCH_SONG=$song BENCH_TMP=$tmp BENCH_FORMAT=$format
        timeout -k 10 900 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
            dbus-run-session -- bash "$0" --inside
        rc=$?
        rm -rf "$tmp"
        [ $rc -eq 124 ] && echo "playback_cpu: $format stopped after 900 s" >&2
        [ $rc -eq 0 ] || status=$rc
    done
    exit $status
fi

# ---- inside the private X display and session bus --------------------------
tmp=$BENCH_TMP
song=$BENCH_SONG
vireon_bin=${VIREON_BUILD:-}/bin/vireon
hz=$(getconf CLK_TCK)

available() {
    case $1 in
    mpv) have mpv ;;
    audacious) have audacious && have audtool ;;
    qmmp) have qmmp ;;
    vireon) [ -x "$vireon_bin" ] && have playerctl ;;
    esac
}

# Settings each program needs once before its first start.
prepare() {
    local h=$tmp/$1
    case $1 in
    qmmp) # its default output is ALSA; point it at PulseAudio like the others
        mkdir -p "$h/.qmmp" && printf '[Output]\ncurrent_plugin=pulse\n' >"$h/.qmmp/qmmprc" ;;
    vireon) # the list with the one row; Play starts row 0
        mkdir -p "$h/prog"
        printf '"六十秒","Vireon","01:00","%s"\r\n' "$song" | iconv -f UTF-8 -t GB18030 >"$h/prog/default.lst" ;;
    esac
}

exec_program() {
    isolate_home "$tmp/$1"
    case $1 in
    mpv) exec mpv --no-config --no-video --ao=pulse "$song" </dev/null ;;
    audacious) exec audacious "$song" ;;
    qmmp) exec qmmp "$song" ;;
    vireon) VIREON_AO=pulse exec "$vireon_bin" --home "$tmp/vireon/prog" ;;
    esac
}

quit_program() {
    local name=$1 pid=$2
    case $name in
    mpv | vireon) kill -TERM "$pid" 2>/dev/null ;;
    audacious) (isolate_home "$tmp/$name" && timeout 10 audtool shutdown) >/dev/null 2>&1 ;;
    qmmp) (isolate_home "$tmp/$name" && timeout 10 qmmp --quit) >/dev/null 2>&1 ;;
    esac
    wait_gone "$pid" 20 || echo "# $name did not end within 20 s; killed" >&2
}

# Vireon plays on request: once its MPRIS name is up, ask it to play.
start_playing() {
    [ "$1" = vireon ] || return 0
    local pid=$2 i
    for ((i = 0; i < 200; i++)); do
        playerctl -l 2>/dev/null | grep -qx 'vireon' && { playerctl -p vireon play; return; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# True while process $1 has a running (not corked) stream into the sound server.
has_stream() {
    pactl list sink-inputs 2>/dev/null | awk -v want="application.process.id = \"$1\"" -v RS= '
        index($0, want) && /Corked: no/ {found = 1} END {exit !found}'
}

wait_stream() {
    local pid=$1 i
    for ((i = 0; i < 200; i++)); do
        has_stream "$pid" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# One run: prints the CPU % of one core, the RSS and PSS in KiB 5 s after
# the stream started and the context switches a second, or fails.
measure_once() {
    local name=$1 pid c0 c1 t0 t1 rss pss x0 x1
    exec_program "$name" >"$tmp/$name.log" 2>&1 &
    pid=$!
    if ! start_playing "$name" "$pid" || ! wait_stream "$pid"; then
        echo "# $name: not playing into the sound server within 20 s$(kill -0 $pid 2>/dev/null || echo ' (it ended)')" >&2
        kill -0 "$pid" 2>/dev/null && quit_program "$name" "$pid"
        wait "$pid" 2>/dev/null
        return 1
    fi
    sleep "$settle"
    t0=$(now_ns) c0=$(cpu_ticks "$pid") x0=$(ctxt_switches "$pid")
    # Reading another process's /proc files costs it nothing.
    sleep "$(awk -v s="$settle" 'BEGIN {print (s < 5) ? 5 - s : 0}')"
    rss=$(rss_kib "$pid") pss=$(pss_kib "$pid")
    # Where Vireon's memory goes, once a format.
    [ "$name" = vireon ] && [ ! -e "$tmp/smaps-shown" ] && : >"$tmp/smaps-shown" &&
        smaps_by_file "$pid" 20 | awk -v f="${BENCH_FORMAT:-mp3}" '{printf "# smaps %s %7.1f MiB %s\n", f, $1 / 1024, $2}' >&2
    sleep "$(awk -v s="$settle" -v w="$window" 'BEGIN {d = w - ((s < 5) ? 5 - s : 0); print (d > 0) ? d : 0}')"
    t1=$(now_ns) c1=$(cpu_ticks "$pid") x1=$(ctxt_switches "$pid")
    local playing=1
    has_stream "$pid" || playing=0
    quit_program "$name" "$pid"
    [ -n "$c0" ] && [ -n "$c1" ] && [ $playing = 1 ] || { echo "# $name stopped playing" >&2; return 1; }
    awk -v c=$((c1 - c0)) -v hz="$hz" -v ns=$((t1 - t0)) -v rss="${rss:-n/a}" -v pss="${pss:-n/a}" \
        -v x=$((${x1:-0} - ${x0:-0})) \
        'BEGIN {printf "%.2f %s %s %.1f", c / hz / (ns / 1e9) * 100, rss, pss, x / (ns / 1e9)}'
}

start_pulse "$tmp" || { echo "$(basename "$0" .sh): no pulseaudio (see $tmp/pulse.log)" >&2; exit 1; }
trap 'kill "$pulse_pid" 2>/dev/null; wait "$pulse_pid" 2>/dev/null' EXIT

declare -A cpu rss pss wake
echo "# $(package_versions mpv audacious qmmp pulseaudio); $(nproc) cores; $runs runs of ${window} s" >&2
for name in "${programs[@]}"; do available "$name" && prepare "$name"; done
# Run 0 is the warm-up start: caches and settings made, as every start after
# a user's first finds them; not counted.
for ((r = 0; r <= runs; r++)); do
    for name in "${programs[@]}"; do # interleaved, so drift hits all alike
        available "$name" || continue
        out=$(measure_once "$name") || continue
        read -r c m p w <<<"$out"
        label=$r
        [ "$r" -eq 0 ] && label="0 (warm-up)"
        echo "# $name run $label: CPU $c %, RSS $(mib "$m") MiB, PSS $(mib "$p") MiB, $w wake-ups/s" >&2
        [ "$r" -eq 0 ] && continue
        cpu[$name]+="$c "
        wake[$name]+="$w "
        [ "$m" != n/a ] && rss[$name]+="$m "
        [ "$p" != n/a ] && pss[$name]+="$p "
    done
done

printf 'while playing a 60 s %s into a null sink, median of %d: CPU %% of one core over %d s,\n' "${BENCH_FORMAT:-mp3}" "$runs" "$window"
printf 'memory 5 s after the stream started, context switches a second\n'
printf '%-10s %7s %8s %8s %8s\n' program "CPU %" "RSS MiB" "PSS MiB" "wake/s"
declare -A c_of m_of p_of w_of
for name in "${programs[@]}"; do
    v=n/a m=n/a p=n/a w=n/a
    [ -n "${cpu[$name]:-}" ] && v=$(awk -v v="$(median ${cpu[$name]})" 'BEGIN {printf "%.2f", v}')
    [ -n "${rss[$name]:-}" ] && m=$(mib "$(median ${rss[$name]})")
    [ -n "${pss[$name]:-}" ] && p=$(mib "$(median ${pss[$name]})")
    [ -n "${wake[$name]:-}" ] && w=$(one_decimal "$(median ${wake[$name]})")
    printf '%-10s %7s %8s %8s %8s\n' "$name" "$v" "$m" "$p" "$w"
    c_of[$name]=$v m_of[$name]=$m p_of[$name]=$p w_of[$name]=$w
done

format=${BENCH_FORMAT:-mp3}
declare -A cpu_aim=([mpv]="<= 1" [audacious]="<= 0.6" [qmmp]="< 1")
for other in mpv audacious qmmp; do
    read -r op target <<<"${cpu_aim[$other]}"
    bench_row "CPU while playing $format: Vireon / $other" "$(ratio "${c_of[vireon]:-}" "${c_of[$other]:-}")" x \
        "$op" "$target" "${c_of[vireon]:-n/a} % vs ${c_of[$other]:-n/a} % of a core"
done
declare -A mem_aim=([audacious]="<= 1" [qmmp]="< 1")
[ "$format" = wma ] && mem_aim[audacious]="<= 1.1"
for other in audacious qmmp; do
    read -r op target <<<"${mem_aim[$other]}"
    bench_row "RSS while playing $format: Vireon / $other" "$(ratio "${m_of[vireon]:-}" "${m_of[$other]:-}")" x \
        "$op" "$target" "${m_of[vireon]:-n/a} MiB vs ${m_of[$other]:-n/a} MiB"
    bench_row "PSS while playing $format: Vireon / $other" "$(ratio "${p_of[vireon]:-}" "${p_of[$other]:-}")" x \
        "$op" "$target" "${p_of[vireon]:-n/a} MiB vs ${p_of[$other]:-n/a} MiB"
done
bench_row "wake-ups while playing $format: Vireon / audacious" \
    "$(ratio "${w_of[vireon]:-}" "${w_of[audacious]:-}")" x "<=" 0.5 \
    "${w_of[vireon]:-n/a} vs ${w_of[audacious]:-n/a} context switches a second"
exit 0
