# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the benchmarks that run whole programs (sourced, not run).
# Private session set-up, process handling and the small sums both need.

bench_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Where generated media and compiled helpers are kept between runs.
bench_cache() {
    local dir=${VIREON_BUILD:-$bench_lib/../../build-bench}/bench-data
    mkdir -p "$dir"
    (cd "$dir" && pwd)
}

# Nanoseconds of CLOCK_REALTIME without forking date(1).
now_ns() {
    local t=$EPOCHREALTIME
    echo "${t/[.,]/}000"
}

have() { command -v "$1" >/dev/null 2>&1; }

# tone FILE FREQUENCY SECONDS [RATE] [GAIN] [KBPS]: a stereo sine MP3, made
# once (kept while FILE is there).
tone() {
    [ -s "$1" ] || ffmpeg -hide_banner -loglevel error -nostdin -f lavfi \
        -i "sine=frequency=$2:duration=$3:sample_rate=${4:-44100},volume=${5:-1}" -ac 2 \
        -c:a libmp3lame -b:a "${6:-128}k" "$1"
}

# A program's private home: HOME and the XDG folders under $1, exported.
isolate_home() {
    local h=$1
    mkdir -p "$h"/{config,data,cache,runtime}
    chmod 700 "$h/runtime"
    export HOME=$h XDG_CONFIG_HOME=$h/config XDG_DATA_HOME=$h/data XDG_CACHE_HOME=$h/cache
    export XDG_RUNTIME_DIR=$h/runtime
}

# Waits up to $2 seconds for process $1 to end; kills it hard after that.
# Returns 0 when it ended by itself.
wait_gone() {
    local pid=$1 limit=$2 i
    for ((i = 0; i < limit * 20; i++)); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 1
}

# Median of the numbers given (the middle one, or the mean of the two middle).
median() {
    printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {
        if (NR == 0) { print "n/a"; exit }
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Resident memory of a process in KiB: VmRSS, and PSS when smaps_rollup exists.
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null; }
pss_kib() {
    [ -r "/proc/$1/smaps_rollup" ] || return 0
    awk '/^Pss:/ {print $2; exit}' "/proc/$1/smaps_rollup" 2>/dev/null
}

# utime + stime of the whole process (all its threads) in clock ticks.
cpu_ticks() {
    # The command name in field 2 may hold spaces; count from after its ")".
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    awk '{print $12 + $13}' <<<"$stat"
}

# Context switches (voluntary and not) of the whole process so far: the sum
# over its threads, since /proc/PID/status counts the main thread alone.
ctxt_switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ {n += $2} END {if (NR) print n}'
}

# ctxt_by_thread PID: "TID NAME SWITCHES" a line, each thread of process PID.
ctxt_by_thread() {
    local t
    for t in /proc/"$1"/task/*; do
        awk -v tid="${t##*/}" -v name="$(tr ' ' _ <"$t/comm" 2>/dev/null)" \
            '/^(voluntary|nonvoluntary)_ctxt_switches:/ {n += $2} END {if (NR) print tid, name, n}' \
            "$t/status" 2>/dev/null
    done
}

# smaps_by_file PID [N]: the N (15) mappings' files holding the most of
# process PID's RSS, "KiB name" a line, anonymous memory as [anon]/[heap].
smaps_by_file() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / {name = ($6 == "") ? "[anon]" : $6; sub(/.*\//, "", name); next}
         /^Rss:/ {rss[name] += $2}
         END {for (n in rss) if (rss[n] > 0) print rss[n], n}' "/proc/$1/smaps" 2>/dev/null |
        sort -rn | head -"${2:-15}"
}

one_decimal() { awk -v v="$1" 'BEGIN {printf "%.1f", v}'; }

# Formats KiB as MiB with one decimal, or n/a.
mib() {
    [ -n "$1" ] || { echo n/a; return; }
    awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'
}

# Compiles bench/lib/mapwatch.c once into the cache; prints its path.
mapwatch_bin() {
    local out
    out=$(bench_cache)/tools/mapwatch
    if [ ! -x "$out" ] || [ "$bench_lib/mapwatch.c" -nt "$out" ]; then
        mkdir -p "$(dirname "$out")"
        cc -O2 -Wall -Wextra -o "$out" "$bench_lib/mapwatch.c" -lX11 || return 1
    fi
    echo "$out"
}

# "audacious 4.2-1, qmmp 1.6.2-1+b1" for the Debian packages given.
package_versions() {
    local p out=()
    for p in "$@"; do out+=("$p $(dpkg-query -W -f='${Version}' "$p" 2>/dev/null || echo n/a)"); done
    local IFS=,
    echo "${out[*]}" | sed 's/,/, /g'
}
