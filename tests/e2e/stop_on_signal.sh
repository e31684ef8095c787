#!/usr/bin/env bash
# Starts a long headless run, sends it SIGTERM once it catches the signal, and checks that it
# stopped through the quit-time teardown: exit code 0 and the stop logged.
set -u
app="$1"
work="$2"
LIMIT_TENTHS=600  # a minute for each wait, in polls of a tenth of a second
rm -rf "$work"
mkdir -p "$work/data" "$work/config"
"$app" --headless --frames 100000000 --data-dir "$work/data" --config-dir "$work/config" 2>"$work/log" &
pid=$!

# An exited run stays a zombie until waited for, so "running" reads its state, not kill -0.
running() {
    local state
    state=$(awk '/^State:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

# Ready once the run's SIGTERM handler is in place (bit 15 of the caught mask): it is installed
# before the first frame, and a signal caught before then stops the run on that frame.
catches_sigterm() {
    local mask
    mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((16#$mask >> 14) & 1))
}
polls=0
until catches_sigterm; do
    if ! running || [ "$polls" -ge "$LIMIT_TENTHS" ]; then
        echo "the run never became ready to stop" >&2
        kill -KILL "$pid" 2>/dev/null
        cat "$work/log" >&2
        exit 1
    fi
    polls=$((polls + 1))
    sleep 0.1
done

kill -TERM "$pid"
polls=0
while running && [ "$polls" -lt "$LIMIT_TENTHS" ]; do
    polls=$((polls + 1))
    sleep 0.1
done
if running; then
    echo "the run did not stop within a minute of SIGTERM" >&2
    kill -KILL "$pid"
    cat "$work/log" >&2
    exit 1
fi
wait "$pid"
code=$?
if [ "$code" -ne 0 ]; then
    echo "exit code $code after SIGTERM" >&2
    cat "$work/log" >&2
    exit 1
fi
if ! grep -q "Stopping on signal 15" "$work/log"; then
    echo "the stop was not logged" >&2
    cat "$work/log" >&2
    exit 1
fi
