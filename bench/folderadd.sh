#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Adding a folder of 10,000 tagged MP3 files, then one of 10,000 FLAC files
# (against a plain TagLib read loop). Vireon: the add-folder command
# through the real playlist window (walk and tags on a worker, rows shown as
# they come) against reading the same tags in a tight loop, the longest stall
# of the UI event loop meanwhile (targets: under 1.5x the loop, under 50 ms),
# and `vireon-cli scan`, the whole-process form. Audacious, side by side:
# `audtool playlist-addurl` of the folder, then `playlist-length` until every
# file is in and the last row's title until its tags are read.
#   VIREON_BUILD=<release build dir> bench/folderadd.sh      (BENCH_RUNS=5)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/media.sh"
source "$here/lib/rows.sh"
runs=${BENCH_RUNS:-5}
build=${VIREON_BUILD:?set VIREON_BUILD to the bench build folder}

if [ "${1:-}" != --inside ]; then
    for t in xvfb-run dbus-run-session ffmpeg perl; do
        have "$t" || { echo "folderadd: $t is missing (scripts/install-deps bench)" >&2; exit 1; }
    done
    media=$(make_list_media) || { echo "folderadd: no media" >&2; exit 1; }
    flac=$(make_flac_media) || { echo "folderadd: no FLAC media" >&2; exit 1; }
    export BENCH_FLAC=$flac
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/vireon-folderadd.XXXXXX")
    trap 'rm -rf "$tmp"' EXIT
    export BENCH_MEDIA=$media BENCH_TMP=$tmp
    timeout -k 10 900 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        dbus-run-session -- bash "$0" --inside
    exit $?
fi

# ---- inside the private X display and session bus --------------------------
tmp=$BENCH_TMP
folder=$BENCH_MEDIA/list
files=$(find "$folder" -name '*.mp3' | wc -l)
echo "# $files files in $folder, $runs runs each, medians" >&2

echo "== Vireon, the add-folder command in the playlist window"
add_out=$(QT_QPA_PLATFORM=offscreen "$build/bin/folderadd_bench" "$folder" "$runs")
echo "$add_out"
add_ms=$(awk '/^add folder ms/ {print $4}' <<<"$add_out")
loop_ms=$(awk '/^tag loop ms/ {print $4}' <<<"$add_out")
stall_ms=$(awk '/^longest stall ms/ {print $4}' <<<"$add_out")
bench_row "folder add, $files files: the add-folder command / a tight tag loop" "$(ratio "$add_ms" "$loop_ms")" x \
    "<" 1.5 "${add_ms:-n/a} ms vs ${loop_ms:-n/a} ms"
bench_row "folder add: longest stall of the UI event loop" "${stall_ms:-n/a}" ms "<" 50

echo "== Vireon, the add-folder command over 10,000 FLAC files, against a TagLib loop"
flac_out=$(QT_QPA_PLATFORM=offscreen "$build/bin/folderadd_bench" --taglib "$BENCH_FLAC/flac" "$runs")
echo "$flac_out"
flac_add=$(awk '/^add folder ms/ {print $4}' <<<"$flac_out")
flac_loop=$(awk '/^tag loop ms/ {print $4}' <<<"$flac_out")
flac_stall=$(awk '/^longest stall ms/ {print $4}' <<<"$flac_out")
flac_files=$(awk '/^files/ {print $2}' <<<"$flac_out")
bench_row "folder add, $flac_files FLAC files: the add-folder command / a plain TagLib read loop" \
    "$(ratio "$flac_add" "$flac_loop")" x "<" 1.5 "${flac_add:-n/a} ms vs ${flac_loop:-n/a} ms"
bench_row "FLAC folder add: longest stall of the UI event loop" "${flac_stall:-n/a}" ms "<" 50

echo "== vireon-cli scan (whole process: start, walk, tags, print)"
times=()
"$build/bin/vireon-cli" scan "$folder" >/dev/null # warm
for ((i = 0; i < runs; i++)); do
    t0=$(now_ns)
    n=$("$build/bin/vireon-cli" scan "$folder" | wc -l)
    t1=$(now_ns)
    [ "$n" -eq "$files" ] || echo "# vireon-cli scan printed $n rows" >&2
    times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f", (b - a) / 1e6}')")
done
echo "scan ms               $(median "${times[@]}")"

echo "== Audacious, audtool playlist-addurl of the folder"
if ! have audacious || ! have audtool; then
    echo "audacious             n/a (not installed)"
    exit 0
fi
all=() tagged=()
for ((i = 0; i < runs; i++)); do
    (isolate_home "$tmp/aud$i" && exec audacious >/dev/null 2>&1) &
    pid=$!
    isolate_home "$tmp/aud$i"
    for ((w = 0; w < 300; w++)); do timeout 2 audtool version >/dev/null 2>&1 && break; sleep 0.1; done
    t0=$(now_ns)
    audtool playlist-addurl "file://$folder" 2>/dev/null
    until [ "$(timeout 2 audtool playlist-length 2>/dev/null)" = "$files" ]; do
        [ $(($(now_ns) - t0)) -gt 60000000000 ] && { echo "# audacious: no $files rows in 60 s" >&2; break; }
    done
    t1=$(now_ns)
    until [ -n "$(timeout 2 audtool playlist-tuple-data title "$files" 2>/dev/null)" ]; do
        [ $(($(now_ns) - t0)) -gt 60000000000 ] && break
    done
    t2=$(now_ns)
    all+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f", (b - a) / 1e6}')")
    tagged+=("$(awk -v a="$t0" -v b="$t2" 'BEGIN {printf "%.1f", (b - a) / 1e6}')")
    timeout 10 audtool shutdown >/dev/null 2>&1
    wait_gone "$pid" 20 || echo "# audacious did not end within 20 s; killed" >&2
done
echo "# $(package_versions audacious)" >&2
echo "all rows ms           $(median "${all[@]}")"
echo "tags filled ms        $(median "${tagged[@]}")"
