#!/usr/bin/env bash
# The whole of ./test.sh as CI runs it on a new two-core machine: a fresh clone, no build cache,
# two cores and two jobs. Prints the wall and CPU time of the build and of the tests.
# Usage: bench/cold-build-bench.sh [commit]   (default: HEAD of this checkout)
# PICTAVO_BENCH_CORES picks the two cores (default 0,1), so that two commits can be timed side
# by side on a machine with cores to spare.
# The packages test.sh installs are taken as installed; the first run installs them.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-HEAD}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

git clone -q "$source_dir" "$work/clone"
git -C "$work/clone" checkout -q "$commit"
cd "$work/clone"

export CCACHE_DISABLE=1
# Two cores, and as many jobs as a two-core machine's nproc gives.
cores=${PICTAVO_BENCH_CORES:-0,1}
run2() { taskset -c "$cores" "$@"; }

source tools/setup-env.sh
pictavo_install_missing

# Runs "$@" with its output in $work/LABEL.log and prints its wall and CPU time.
timed() {
    local label=$1; shift
    local TIMEFORMAT='%R %U %S' status=0 wall user sys
    { time "$@" >"$work/$label.log" 2>&1; } 2>"$work/$label.time" || status=$?
    read -r wall user sys <"$work/$label.time"
    awk -v l="$label" -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
        printf "%-6s wall %7.1f s   cpu %7.1f s (user %.1f, system %.1f)\n", l, w, u + s, u, s }'
    if [ "$status" -ne 0 ]; then tail -30 "$work/$label.log"; exit 1; fi
}

run2 cmake --preset default >/dev/null
timed build run2 cmake --build --preset default -j 2
export QT_QPA_PLATFORM=offscreen
timed tests run2 ctest --preset default -j 2
grep -E 'tests passed|tests failed' "$work/tests.log"
# The slowest tests, with their time. The list is cut inside awk: a reader that stops early
# would end the sort with a broken pipe, and the script with it.
grep -E 'Test +#[0-9]+:' "$work/tests.log" | sed -E 's/ +\.+ +/ /' |
    awk '{t=$(NF-1); print t, $4}' | sort -rn | awk 'NR <= 10'
