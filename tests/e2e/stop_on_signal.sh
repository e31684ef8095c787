#!/usr/bin/env bash
# Starts a long headless run, sends it SIGTERM, and checks that it stopped through the quit-time
# teardown: exit code 0 and the stop logged.
set -u
app="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/data" "$work/config"
"$app" --headless --frames 100000000 --data-dir "$work/data" --config-dir "$work/config" 2>"$work/log" &
pid=$!
sleep 1
kill -TERM "$pid"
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
