#!/usr/bin/env bash
# Soak by hand (not in CI): bot matches back to back in one headless process for N minutes of wall
# time, through the menu and every map it launches, replay and menu by turns. Each minute one line:
# resident memory, open files, matches so far and the object count the bot logs in the menu before
# its latest launch (the results screen's count depends on the match). Flat is the goal.
#   tools/soak.sh [MINUTES] [SKILL]     MINUTES default 60, SKILL careless|fair|good (default fair)
# SOAK_DIR names the folder for the log, the samples and the run report (default: a new temp folder).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
minutes="${1:-60}"
skill="${2:-fair}"
if ! [[ $minutes =~ ^[0-9]+$ ]] || [ "$minutes" -lt 1 ]; then
    echo "usage: tools/soak.sh [MINUTES] [careless|fair|good]" >&2
    exit 2
fi
case "$skill" in careless | fair | good) ;; *)
    echo "usage: tools/soak.sh [MINUTES] [careless|fair|good]" >&2
    exit 2 ;;
esac
out="${SOAK_DIR:-$(mktemp -d /tmp/deadwave-soak.XXXXXX)}"
mkdir -p "$out/data"

# Installs what is missing and builds the release binary (zero frames run).
if ! "$here/deadwave" headless --frames 0 --data-dir "$out/data" >"$out/build.log" 2>&1; then
    tail -n 20 "$out/build.log"
    exit 1
fi
# A copy, so a rebuild during the soak does not change the program under test.
cp "${DEADWAVE_BUILD_DIR:-$here/build}/release/deadwave" "$out/deadwave"
bin="$out/deadwave"

"$bin" --headless --scene 0 --bot-plan endless --bot-skill "$skill" --seed 1 --data-dir "$out/data" \
    --report "$out/report.json" >"$out/log" 2>&1 &
pid=$!
stop() { kill -TERM "$pid" 2>/dev/null || true; }
trap stop EXIT INT TERM

echo "soak: $minutes min, skill $skill, pid $pid, files in $out"
echo "minute rss_mb open_files matches menu_objects" | tee "$out/samples.txt"
for ((m = 0; m <= minutes; m++)); do
    [ "$m" -gt 0 ] && sleep 60
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "soak: the game stopped early; the end of its log:"
        tail -n 20 "$out/log"
        exit 1
    fi
    rss=$(awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
    fds=$(find "/proc/$pid/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
    last=$(grep 'menu bot: match' "$out/log" | tail -n 1 || true)
    matches=$(sed -n 's/.*menu bot: match \([0-9]*\):.*/\1/p' <<<"$last")
    objects=$(grep 'objects in the menu' "$out/log" | tail -n 1 | sed -n 's/.*; \([0-9]*\) objects in the menu/\1/p' || true)
    echo "$m $rss $fds ${matches:-0} ${objects:--}" | tee -a "$out/samples.txt"
done

stop
trap - EXIT INT TERM
wait "$pid" || true
awk 'NR > 1 {if (min == "" || $2 < min) min = $2; if ($2 > max) max = $2; last = $2}
     END {printf "rss_mb: min %s, max %s, last %s\n", min, max, last}' "$out/samples.txt" | tee "$out/summary.txt"
awk 'NR > 1 {if (min == "" || $3 < min) min = $3; if ($3 > max) max = $3}
     END {printf "open_files: min %s, max %s\n", min, max}' "$out/samples.txt" | tee -a "$out/summary.txt"
# Over every launch of the run, not only the sampled ones.
grep -o '[0-9]* objects in the menu' "$out/log" | sort -n | uniq -c |
    awk '{printf "objects in the menu: %s (%d launches)\n", $2, $1}' | tee -a "$out/summary.txt" | head -n 10
