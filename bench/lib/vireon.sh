# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The running Vireon, driven over its MPRIS interface (sourced, not run).
# Needs lib/common.sh, a session bus and an X display.

# start_vireon DIR ROWS...: a private home under DIR whose default.lst holds
# one row per path given, then Vireon (VIREON_AO=pulse) on it; sets
# vireon_pid and waits up to 20 s for its MPRIS name. Fails if it never came.
start_vireon() {
    local dir=$1 path i
    shift
    mkdir -p "$dir/prog"
    : >"$dir/prog/default.lst"
    for path in "$@"; do
        printf '"%s","Bench","00:00","%s"\r\n' "$(basename "$path" .mp3)" "$path" >>"$dir/prog/default.lst"
    done
    (isolate_home "$dir" && VIREON_AO=pulse exec "${VIREON_BUILD:-}/bin/vireon" --home "$dir/prog") \
        >"$dir/vireon.log" 2>&1 &
    vireon_pid=$!
    for ((i = 0; i < 200; i++)); do
        [ -n "$(vireon_status)" ] && return 0
        kill -0 "$vireon_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Ends it as the desktop's session would (it saves its list first).
stop_vireon() {
    [ -n "${vireon_pid:-}" ] || return 0
    kill -TERM "$vireon_pid" 2>/dev/null
    wait_gone "$vireon_pid" 20 || echo "# vireon did not end within 20 s; killed" >&2
    vireon_pid=
}

# vireon_mpris METHOD [dbus-send ARGS...]: a Player method, no reply awaited.
vireon_mpris() {
    dbus-send --session --type=method_call --dest=org.mpris.MediaPlayer2.vireon /org/mpris/MediaPlayer2 \
        "org.mpris.MediaPlayer2.Player.$1" "${@:2}"
}

# vireon_set PROPERTY VARIANT: vireon_set LoopStatus variant:string:None
vireon_set() {
    dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.vireon /org/mpris/MediaPlayer2 \
        org.freedesktop.DBus.Properties.Set string:org.mpris.MediaPlayer2.Player "string:$1" "$2" >/dev/null
}

# Playing, Paused or Stopped; "" while Vireon is not on the bus.
vireon_status() {
    dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.vireon /org/mpris/MediaPlayer2 \
        org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player string:PlaybackStatus \
        2>/dev/null | awk -F'"' '/string/ {print $2}'
}

# wait_status STATUS SECONDS: true once Vireon reports STATUS.
wait_status() {
    local i
    for ((i = 0; i < $2 * 20; i++)); do
        [ "$(vireon_status)" = "$1" ] && return 0
        sleep 0.05
    done
    return 1
}
