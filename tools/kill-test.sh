#!/usr/bin/env bash
# Kills a preferences writer with SIGKILL at random moments, then starts again each time and checks
# that the folder holds one whole file: no torn file, no kept partial copy, no temporary file.
# usage: tools/kill-test.sh [KILLS] [KEYS] [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kills="${1:-500}" keys="${2:-20000}" build="${3:-$here/build/test}"
writer="$build/tool_kill_writer"
[ -x "$writer" ] || cmake --build "$build" --target tool_kill_writer >/dev/null
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# A first whole file, so every later start has one to keep.
"$writer" write "$dir" "$keys" & pid=$!
sleep 0.5; kill -9 "$pid"; wait "$pid" 2>/dev/null || true
failures=0 midwrite=0
for ((i = 1; i <= kills; i++)); do
    "$writer" write "$dir" "$keys" & pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 300)))"
    ls "$dir" | grep -q '\.tmp-' && midwrite=$((midwrite + 1))  # a write was under way at the kill
    kill -9 "$pid"; wait "$pid" 2>/dev/null || true
    if ! out="$("$writer" check "$dir" "$keys")"; then
        failures=$((failures + 1))
        echo "kill $i: $out"
        rm -rf "$dir"/*  # start over from nothing
        "$writer" write "$dir" "$keys" & pid=$!; sleep 0.5; kill -9 "$pid"; wait "$pid" 2>/dev/null || true
    fi
done
size=$(stat -c %s "$dir/preferences.txt")
echo "kills: $kills, with a write under way: $midwrite, failures: $failures, file: $size bytes, $keys keys"
[ "$failures" -eq 0 ]
