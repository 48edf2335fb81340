#!/usr/bin/env bash
# Builds the save file reader's fuzz target with clang and runs it for a bounded time.
# usage: tools/fuzz/NrbfFuzzRun.sh [seconds (default 20)] [workers (default 1)]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-20}"
workers="${2:-1}"
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing; skipped"; exit 0; }
dir="${DEADWAVE_FUZZ_BUILD:-build/fuzz}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
    gen=()
    command -v ninja >/dev/null && gen=(-G Ninja)
    CC=clang CXX=clang++ cmake -S . -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEADWAVE_FUZZ=ON >/dev/null
fi
cmake --build "$dir" --target fuzz_NrbfReaderFuzz -j "$(nproc 2>/dev/null || echo 2)"
seeds="$PWD/tools/fuzz/NrbfSeeds"
cd "$dir"
mkdir -p nrbf-corpus
rm -f fuzz-*.log
# Several workers write their output to fuzz-<n>.log in the build folder.
status=0
args=(-max_total_time="$seconds" -max_len=4096 -print_final_stats=1 nrbf-corpus "$seeds")
if [ "$workers" -gt 1 ]; then
    ./fuzz_NrbfReaderFuzz -workers="$workers" -jobs="$workers" "${args[@]}" || status=$?
else
    ./fuzz_NrbfReaderFuzz "${args[@]}" >fuzz-0.log 2>&1 || status=$?
fi
runs=0
for log in fuzz-*.log; do
    [ -f "$log" ] || continue
    if grep -qE 'ERROR: (libFuzzer|AddressSanitizer)|deadly signal' "$log"; then
        echo "fuzz: a crash, see $dir/$log"
        status=1
    fi
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    runs=$((runs + ${n:-0}))
done
echo "fuzz: $runs inputs in $seconds s on $workers workers"
exit "$status"
