# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# A private PulseAudio server with only a null sink (sourced, not run): the
# player's real output path, nothing from the system's configuration, and a
# monitor source that parec can record. Needs lib/common.sh.

# start_pulse DIR: the server's socket and logs under DIR; exports
# PULSE_SERVER and sets pulse_pid. The sink is "bench_null".
start_pulse() {
    local dir=$1 i
    mkdir -p "$dir/pulse"
    chmod 700 "$dir/pulse"
    (
        isolate_home "$dir/pulse-home"
        export PULSE_RUNTIME_PATH=$dir/pulse
        exec pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no --disallow-exit \
            --load="module-null-sink sink_name=bench_null" \
            --load="module-native-protocol-unix socket=$dir/pulse/native auth-anonymous=1" \
            --log-target=stderr
    ) >"$dir/pulse.log" 2>&1 &
    pulse_pid=$!
    export PULSE_SERVER=unix:$dir/pulse/native
    for ((i = 0; i < 100; i++)); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    pactl set-default-sink bench_null >/dev/null 2>&1
}

stop_pulse() {
    [ -n "${pulse_pid:-}" ] || return 0
    kill "$pulse_pid" 2>/dev/null
    wait_gone "$pulse_pid" 5 || true
    pulse_pid=
}
